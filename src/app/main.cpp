#include <cstdio>

#include "app/App.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "core/log/Log.h"

int main(int argc, char** argv) {
  zf::Options options;
  const auto parsed = zf::parseOptions(argc, argv, options);
  if (parsed.exit) {
    std::fprintf(parsed.code == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
    return parsed.code;
  }
  zf::LogLevel level;
  zf::Log::parseLevel(options.logLevel, level);
  zf::Log::setLevel(level);
  if (!options.replay.empty()) {
    std::string error;
    if (!zf::readReplayHeader(options.replay, options, error)) {
      std::fprintf(stderr, "zonefall: %s\n", error.c_str());
      return 1;
    }
  }
  return zf::runApp(options, argv[0]);
}
