// The program without its desktop module beside it (a copy set apart, a broken install): a
// window run is refused with one clear line, and a headless run goes on as ever.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

TEST(DesktopModuleTest, WithoutTheModuleAWindowRunIsRefusedAndAHeadlessOneRuns) {
  const TempDir dir("zf-module");
  const fs::path program = dir / "zonefall";
  std::error_code ec;
  fs::create_hard_link(ZF_BINARY, program, ec);
  if (ec) fs::copy_file(ZF_BINARY, program);
  auto run = [&](const std::string& args, std::string& out) {
    const std::string cmd = program.string() + " --data-dir " + (dir / "data").string() + " " +
                            args + " >" + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(dir / "out.txt");
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string out;
  EXPECT_EQ(run("--scene 0 --frames 1", out), 1) << out;
  EXPECT_EQ(out.rfind("zonefall: cannot load the window's module: ", 0), 0u) << out;
  EXPECT_NE(out.find("libzonefall_desktop.so"), std::string::npos) << out;
  EXPECT_EQ(run("--headless --scene 0 --exec quit", out), 0) << out;
}

}  // namespace
}  // namespace zf::test
