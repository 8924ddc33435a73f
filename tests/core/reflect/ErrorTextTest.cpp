#include <gtest/gtest.h>

#include <string>

#include "core/log/ErrorText.h"

namespace zf {
namespace {

TEST(ErrorTextTest, QuotedValuesAndLongPartsAreCutWithAnEllipsis) {
  const std::string big(100000, 'x');
  struct Case {
    std::string line, want;
  };
  const Case cases[] = {
      {"f.json: /A: component \"Box\": unknown class",
       "f.json: /A: component \"Box\": unknown class"},
      {"component \"" + big + "\": unknown class",
       "component \"" + std::string(60, 'x') + "…\": unknown class"},
      // An escaped quote stays inside its value; an unclosed quote runs to the end.
      {"a \"b\\\"c\" d", "a \"b\\\"c\" d"},
      {"got \"" + big, "got \"" + std::string(60, 'x') + "…\""},
      // Never inside a UTF-8 sequence: 59 bytes, then a two-byte letter across the cut.
      {"\"" + std::string(59, 'x') + "é" + "\"", "\"" + std::string(59, 'x') + "…\""},
      {"/A: " + big + ": unknown key", "/A: " + std::string(200, 'x') + "…: unknown key"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shortErrorLine(c.line), c.want) << c.line.substr(0, 80);
}

}  // namespace
}  // namespace zf
