#include "app/Options.h"

#include <CLI/CLI.hpp>

#include "core/log/Log.h"

namespace zf {

ParseResult parseOptions(int argc, char** argv, Options& out) {
  CLI::App cli{"Zonefall: a third-person battle-royale shooter", "zonefall"};
  cli.add_flag("--headless", out.headless, "no window and no sound device");
  std::int64_t frames = 0;
  double seconds = 0;
  auto* framesOpt = cli.add_option("--frames", frames, "stop after N frames");
  auto* secondsOpt = cli.add_option("--seconds", seconds, "stop after S seconds of game time");
  cli.add_option("--dt", out.dt, "fixed frame time of headless runs, in seconds")
      ->check(CLI::Range(1e-4, 1.0));
  cli.add_option("--seed", out.seed, "seed of the shared random generator");
  cli.add_option("--log-level", out.logLevel, "info, warning or error")
      ->check(CLI::IsMember({"info", "warning", "error"}));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {true, 0, cli.help()};
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    return {true, 2, "zonefall: " + what + " (see --help)"};
  }
  if ((framesOpt->count() && frames < 0) || (secondsOpt->count() && seconds < 0))
    return {true, 2, "zonefall: --frames and --seconds take a number of at least 0"};
  if (framesOpt->count()) out.frames = frames;
  if (secondsOpt->count()) out.seconds = seconds;
  return {};
}

}  // namespace zf
