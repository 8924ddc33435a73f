/*
 * Parses the options, sets the log level, lets a replay's header overrule the options and hands
 * over to runApp, whose result becomes the exit code. Otherwise the code is 2 for bad arguments, 1
 * for a refused replay header and 70 for an escaped exception.
 */
#include <cstdio>
#include <exception>

#include "app/App.h"
#include "app/Limits.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "core/log/Log.h"

namespace {
int run(int argc, char** argv) {
  zf::Options options;
  const auto parsed = zf::parseOptions(argc, argv, options);
  if (parsed.exit) {
    // The help text goes to stdout, so it can be piped; errors go to stderr.
    std::fprintf(parsed.code == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
    return parsed.code;
  }
  zf::LogLevel level;
  zf::Log::parseLevel(options.logLevel, level);
  zf::Log::setLevel(level);
  // Has to follow parseOptions, so that the recorded seed, dt and scene replace those given.
  if (!options.replay.empty()) {
    std::string error;
    if (!zf::readReplayHeader(options.replay, options, error)) {
      std::fprintf(stderr, "zonefall: %s\n", error.c_str());
      return 1;
    }
  }
  return zf::runApp(options, argv[0]);
}
}  // namespace

int main(int argc, char** argv) {
  // Bad input is refused where it is read; this is the last resort for what slips through.
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zonefall: internal error: %s\n", zf::shortText(e.what(), 200).c_str());
  } catch (...) {
    std::fprintf(stderr, "zonefall: internal error\n");
  }
  return 70;
}
