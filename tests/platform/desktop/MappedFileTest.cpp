// A mapped file shows the file's bytes; what cannot be mapped is empty.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

#include "platform/desktop/MappedFile.h"
#include "support/TempDir.h"

namespace zf {
namespace {

TEST(MappedFileTest, ShowsTheBytesOrNothing) {
  test::TempDir dir{"zf-mapped-file"};
  const std::string bytes("font\0bytes\xff", 11);
  std::ofstream(dir / "full", std::ios::binary) << bytes;
  std::ofstream(dir / "empty", std::ios::binary).flush();
  struct Case {
    std::string name;
    std::string expected;
  };
  for (const Case& c : {Case{"full", bytes}, Case{"empty", ""}, Case{"missing", ""}}) {
    MappedFile f((dir / c.name).string());
    EXPECT_EQ(std::string(f.data() ? f.data() : "", f.size()), c.expected) << c.name;
    EXPECT_EQ(f.empty(), c.expected.empty()) << c.name;
  }
  // Moved, the mapping goes with it.
  MappedFile a((dir / "full").string());
  MappedFile b(std::move(a));
  EXPECT_TRUE(a.empty());
  ASSERT_EQ(b.size(), bytes.size());
  a = std::move(b);
  EXPECT_EQ(std::string(a.data(), a.size()), bytes);
}

}  // namespace
}  // namespace zf
