#pragma once
// Runs the zonefall program as a child process and collects what it printed.
#include <string>

namespace zf::test {

struct RunResult {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// `args` is appended to the program's path as a shell command line. A run still going after
// `limitSeconds` is killed (a non-zero exit): a hang fails its test instead of the suite.
RunResult runZonefall(const std::string& args, int limitSeconds = 0);

}  // namespace zf::test
