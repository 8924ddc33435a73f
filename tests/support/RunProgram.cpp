/*
 * Runs the program through the shell with both output streams sent to files in a temporary folder,
 * and reads them back once it has ended. runScenario() only builds the arguments and leaves the
 * run to runZonefall().
 */
#include "support/RunProgram.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/SourceTree.h"
#include "support/TempDir.h"

namespace zf::test {

std::string programPath() {
  return ZF_BINARY;
}

std::vector<std::string> RunResult::lines() const {
  std::vector<std::string> out;
  std::istringstream in(this->out);
  for (std::string line; std::getline(in, line);)
    out.push_back(line);
  return out;
}

RunResult runZonefall(const std::string& args, int limitSeconds) {
  // Lives until the return, after both files have been read.
  const TempDir dir("zf-run");
  const std::string outFile = (dir / "out").string(), errFile = (dir / "err").string();
  // A limit of 300 gives the prefix "timeout -s KILL 300 "; 0 gives none, and the run may take as
  // long as it likes.
  const std::string limit =
      limitSeconds > 0 ? "timeout -s KILL " + std::to_string(limitSeconds) + " " : "";
  const std::string cmd =
      limit + programPath() + " --headless " + args + " >" + outFile + " 2>" + errFile;
  const int status = std::system(cmd.c_str());
  RunResult r;
  // -1 means the shell itself did not exit normally.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  auto slurp = [](const std::string& f) {
    std::ifstream in(f);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  r.out = slurp(outFile);
  r.err = slurp(errFile);
  return r;
}

RunResult runScenario(const std::string& script, const std::string& scene, int limitSeconds) {
  const TempDir data("zf-scenario");
  return runZonefall(
      "--data-dir " + data.str() + " --content " + sourceContent().lexically_normal().string() +
          " --scene " + scene + " --script " +
          (sourceRoot() / "tests" / "scenarios" / script).lexically_normal().string(),
      limitSeconds);
}

}  // namespace zf::test
