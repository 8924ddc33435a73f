/*
 * Builds a shell command for a headless run, sends its two output streams to temporary files, and
 * returns their text with the exit code. The call blocks until the program ends, and the files are
 * removed before it returns.
 */
#include "RunProgram.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zf::test {

RunResult runZonefall(const std::string& args, int limitSeconds) {
  // The process id separates test processes running at once, and the counter separates calls
  // within one.
  static int counter = 0;
  const auto base = std::filesystem::temp_directory_path() /
                    ("zf-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  const std::string outFile = base.string() + ".out", errFile = base.string() + ".err";
  // An emulated build (tools/arm64.sh runs the arm64 one under qemu) is many times slower.
  if (const char* scale = std::getenv("ZF_TEST_TIME_SCALE"))
    limitSeconds *= std::max(1, std::atoi(scale));
  // Zero stays zero after scaling and means no limit.
  const std::string limit =
      limitSeconds > 0 ? "timeout -s KILL " + std::to_string(limitSeconds) + " " : "";
  const std::string cmd =
      limit + std::string(ZF_BINARY) + " --headless " + args + " >" + outFile + " 2>" + errFile;
  const int status = std::system(cmd.c_str());
  RunResult r;
  // A shell ended by a signal has no exit code, so -1 stands in.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  auto slurp = [](const std::string& f) {
    std::ifstream in(f);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  r.out = slurp(outFile);
  r.err = slurp(errFile);
  std::filesystem::remove(outFile);
  std::filesystem::remove(errFile);
  return r;
}

}  // namespace zf::test
