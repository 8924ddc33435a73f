#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zf {

struct Options {
  bool headless = false;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  double dt = 1.0 / 60.0;
  std::uint64_t seed = 0;
  std::string logLevel = "info";
};

// Parses argv. On --help fills `message` with the help text and returns 0 with `exit` set; on a
// bad argument fills `message` with one error line and returns non-zero with `exit` set.
struct ParseResult {
  bool exit = false;
  int code = 0;
  std::string message;
};
ParseResult parseOptions(int argc, char** argv, Options& out);

}  // namespace zf
