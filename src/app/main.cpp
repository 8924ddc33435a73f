#include <cstdio>

#include "app/Options.h"
#include "app/Runner.h"
#include "core/log/Log.h"
#include "core/math/Random.h"
#include "core/object/World.h"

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
  zf::Random::seed(options.seed);

  if (!options.headless) zf::Log::info("no window yet: running headless (Ctrl-C stops)");
  zf::World world;
  return zf::runHeadless(world, options);
}
