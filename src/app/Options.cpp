#include "app/Options.h"

#include "core/time/WallClock.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <sstream>

namespace zf {

std::vector<std::string> splitCommands(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::string cur;
  auto flush = [&] {
    const auto b = cur.find_first_not_of(" \t\r");
    const auto e = cur.find_last_not_of(" \t\r");
    if (b != std::string::npos && cur[b] != '#') out.push_back(cur.substr(b, e - b + 1));
    cur.clear();
  };
  // A separator inside "quotes" belongs to the command (the console's quoting rules).
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || (c == separator && !quoted)) {
      flush();
      quoted = false;
      continue;
    }
    cur += c;
    if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\'))
      cur += text[++i];
    else if (c == '"')
      quoted = !quoted;
  }
  flush();
  return out;
}

ParseResult parseOptions(int argc, char** argv, Options& out) {
  CLI::App cli{"Zonefall: a third-person battle-royale shooter", "zonefall"};
  auto* headless = cli.add_flag("--headless", out.headless, "no window and no sound device");
  std::int64_t frames = 0;
  double seconds = 0;
  auto* framesOpt = cli.add_option("--frames", frames, "stop after N frames");
  auto* secondsOpt = cli.add_option("--seconds", seconds, "stop after S seconds of game time");
  cli.add_option("--dt", out.dt, "fixed frame time of headless runs, in seconds")
      ->check(CLI::Range(1e-4, 1.0));
  cli.add_option("--seed", out.seed, "seed of the shared random generator");
  cli.add_option("--log-level", out.logLevel, "info, warning or error")
      ->check(CLI::IsMember({"info", "warning", "error"}));
  cli.add_option("--scene", out.scene, "start scene: a name or a build index (default 0)");
  cli.add_option("--data-dir", out.dataDir, "folder of prefs.db (default: the user's data folder)");
  cli.add_option("--content", out.contentDir, "content folder (default: the installed one)");
  std::string exec;
  cli.add_option("--exec", exec, "console commands, separated by ';'");
  cli.add_option("--script", out.script, "a file of console commands, one a line");
  cli.add_option("--host-config", out.hostConfig, "how the simulated hosts answer (JSON)");
  std::string now, tz;
  auto* nowOpt = cli.add_option("--now", now,
                                "the wall clock's time: ISO 8601 with an offset "
                                "(2025-01-26T10:00:00+08:00) or Unix seconds");
  auto* tzOpt = cli.add_option("--tz", tz, "the device's time zone as an offset (+08:00, -05:30)");
  auto* rec = cli.add_option("--record", out.record, "write the input of every frame to FILE");
  cli.add_option("--replay", out.replay, "play back a recorded run, checking its checksums")
      ->excludes(rec);
  cli.add_option("--max-fps", out.maxFps,
                 "frame-rate cap of the window: 30, 60 (default) or 0 (none)")
      ->check(CLI::Range(0, 1000));
  auto* shot = cli.add_option("--screenshot", out.screenshot,
                              "write the window's frame as PNG to FILE at --at seconds, then quit")
                   ->excludes(headless);
  cli.add_option("--at", out.screenshotAt, "seconds of game time before --screenshot (default 0)")
      ->check(CLI::Range(0.0, 1e6))
      ->needs(shot);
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
  if (nowOpt->count()) {
    const auto instant = parseInstant(now);
    if (!instant)
      return {
          true, 2,
          "zonefall: --now: \"" + now + "\" is neither ISO 8601 with an offset nor Unix seconds"};
    out.nowTicks = instant->unixTicks;
    out.utcOffsetSeconds = instant->utcOffsetSeconds;
  }
  if (tzOpt->count()) {
    const auto offset = parseUtcOffset(tz);
    if (!offset)
      return {true, 2, "zonefall: --tz: \"" + tz + "\" is not an offset from -14:00 to +14:00"};
    out.utcOffsetSeconds = offset;
  }
  if (framesOpt->count()) out.frames = frames;
  if (secondsOpt->count()) out.seconds = seconds;
  out.exec = splitCommands(exec, ';');
  if (!out.script.empty()) {
    std::ifstream in(out.script);
    if (!in) return {true, 2, "zonefall: --script: cannot read " + out.script};
    std::stringstream ss;
    ss << in.rdbuf();
    for (auto& c : splitCommands(ss.str(), '\n'))
      out.exec.push_back(c);
  }
  return {};
}

}  // namespace zf
