#pragma once
// Runs the zonefall program headless as a child process and collects what it printed.
#include <string>
#include <vector>

namespace zf::test {

// The program the tests run (the build's zonefall).
std::string programPath();

struct RunResult {
  int exitCode = -1;
  std::string out;                         // standard output
  std::string err;                         // standard error
  std::vector<std::string> lines() const;  // of `out`
};

// `args` is appended to the program's path as a shell command line. A run still going after
// `limitSeconds` is killed (a non-zero exit): a hang fails its test instead of the suite.
RunResult runZonefall(const std::string& args, int limitSeconds = 0);

// A console script of tests/scenarios/ run in a scene of the source tree's content, with a data
// folder of its own that goes with the run.
inline constexpr int kScenarioSeconds = 300;
RunResult runScenario(const std::string& script, const std::string& scene = "1",
                      int limitSeconds = kScenarioSeconds);

}  // namespace zf::test
