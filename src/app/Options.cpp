/*
 * Turns argv into an Options and tells the caller whether to go on or to stop with a message and a
 * code. CLI11 stores flags and plain texts straight into `out`; numbers other than --max-fps, the
 * clock's time and the zone arrive as strings and are checked after the parse. Commands from
 * --exec come first in the list and those of the script follow, both cut by splitCommands. An
 * early return can leave `out` half filled, so it counts only when ParseResult::exit is false.
 */
#include "app/Options.h"

#include "app/Limits.h"
#include "core/time/WallClock.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <functional>

namespace zf {

// Quotes and backslashes stay in the commands as written. With ';', the text `a "x;y"; # note; b`
// gives `a "x;y"` and `b`.
std::vector<std::string> splitCommands(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::string cur;
  // Trims the piece and drops it when it is blank or starts with '#'; a '#' further on stays part
  // of the command. Trimming '\r' lets a script with CRLF line ends work.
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
    // A line end cuts even inside quotes, and `quoted` starts afresh, so an unclosed quote cannot
    // swallow the lines after it.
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

namespace {

// Digits only: CLI11 alone would also take "0x10", " 5" and "1e1" as numbers.
std::string decimalDigits(const std::string& text) {
  // A CLI11 check answers an empty string for a good value and the error text otherwise.
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  return digits ? std::string() : "not a whole number in decimal: " + text;
}

}  // namespace

ParseResult parseOptions(int argc, char** argv, Options& out) {
  CLI::App cli{"Zonefall: a third-person battle-royale shooter", "zonefall"};
  auto* headless = cli.add_flag("--headless", out.headless, "no window and no sound device");
  // Numbers are read as text and checked here, each kind by its one rule.
  std::string frames, seconds, dt, at;
  auto* framesOpt = cli.add_option("--frames", frames, "stop after N frames");
  auto* secondsOpt = cli.add_option("--seconds", seconds, "stop after S seconds of game time");
  auto* dtOpt = cli.add_option("--dt", dt, "fixed frame time of headless runs, in seconds");
  std::string seed;
  auto* seedOpt = cli.add_option("--seed", seed, "seed of the shared random generator");
  cli.add_option("--log-level", out.logLevel, "info, warning or error")
      ->check(CLI::IsMember({"info", "warning", "error"}));
  cli.add_option("--scene", out.scene, "start scene: a name or a build index (default 0)");
  cli.add_option("--data-dir", out.dataDir, "folder of prefs.db (default: the user's data folder)");
  cli.add_option("--content", out.contentDir, "content folder (default: the installed one)");
  std::string exec;
  auto* execOpt = cli.add_option("--exec", exec, "console commands, separated by ';'");
  cli.add_option("--script", out.script, "a file of console commands, one a line");
  cli.add_option("--host-config", out.hostConfig, "how the simulated hosts answer (JSON)");
  cli.add_option("--stats", out.stats, "append each match's statistics to FILE, a JSON line each");
  std::string now, tz;
  auto* nowOpt = cli.add_option("--now", now,
                                "the wall clock's time: ISO 8601 with an offset "
                                "(2025-01-26T10:00:00+08:00) or Unix seconds");
  auto* tzOpt = cli.add_option("--tz", tz, "the device's time zone as an offset (+08:00, -05:30)");
  auto* rec = cli.add_option("--record", out.record, "write the input of every frame to FILE");
  auto* replay =
      cli.add_option("--replay", out.replay, "play back a recorded run, checking its checksums")
          ->excludes(rec);
  cli.add_flag("--bot", out.bot,
               "the autopilot plays: lobby, matches and back (a replay plays its recording)")
      ->excludes(replay);
  // CLI11 converts this number itself. Its checks see the text first, in the order given, so
  // decimalDigits has to stand before the range.
  cli.add_option("--max-fps", out.window.maxFps,
                 "frame-rate cap of the window: 30, 60 (default) or 0 (none)")
      ->check(decimalDigits)
      ->check(CLI::Range(0, 1000));
  auto* shot = cli.add_option("--screenshot", out.window.screenshot,
                              "write the window's frame as PNG to FILE at --at seconds, then quit")
                   ->excludes(headless);
  auto* atOpt = cli.add_option("--at", at, "seconds of game time before --screenshot (default 0)")
                    ->needs(shot);
  cli.add_flag("--gles", out.window.gles,
               "draw on an OpenGL ES 3.0 context (the phones' drawing path)")
      ->excludes(headless);
  try {
    // CallForHelp is itself a ParseError, so its handler must come first, or --help would end as
    // an error with code 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {true, 0, cli.help()};
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    return {true, 2, "zonefall: " + what + " (see --help)"};
  }
  // "--NAME: what is wrong" when the option's text fails its rule.
  auto bad = [](const char* name, const std::string& text, std::string problem) -> ParseResult {
    if (problem.empty()) problem = quote(text) + " is not a number";
    return {true, 2, std::string("zonefall: ") + name + ": " + problem};
  };
  if (framesOpt->count()) {
    // A refused count is read again as a plain number only to pick the message: not a number,
    // outside checkFrames' limits, or within them but not whole.
    const auto n = parseCount(frames, kMaxFrames);
    if (!n) {
      const auto v = parseNumber(frames);
      const std::string problem = v ? checkFrames(*v) : "";
      return bad("--frames", frames,
                 v && problem.empty() ? "a whole number of frames, not " + frames : problem);
    }
    out.frames = static_cast<std::int64_t>(*n);
  }
  if (seedOpt->count()) {
    const auto n = parseCount(seed, UINT64_MAX);
    if (!n) return bad("--seed", seed, "a whole number from 0 to 2^64-1, not " + quote(seed));
    out.seed = *n;
  }
  const struct {
    CLI::Option* opt;
    const char* name;
    const std::string& text;
    std::string (*check)(double);
    std::function<void(double)> set;
  } numbers[] = {
      {secondsOpt, "--seconds", seconds, checkSeconds, [&](double v) { out.seconds = v; }},
      {dtOpt, "--dt", dt, checkFrameTime, [&](double v) { out.dt = v; }},
      {atOpt, "--at", at, checkSeconds, [&](double v) { out.window.screenshotAt = v; }},
  };
  // An option that was not given is skipped and keeps its default, 1/60 for --dt. The first bad
  // one in table order is reported.
  for (const auto& n : numbers) {
    if (!n.opt->count()) continue;
    const auto v = parseNumber(n.text);
    if (!v) return bad(n.name, n.text, "");
    if (auto problem = n.check(*v); !problem.empty()) return bad(n.name, n.text, problem);
    n.set(*v);
  }
  if (nowOpt->count()) {
    const auto instant = parseInstant(now);
    if (!instant)
      return {true, 2,
              "zonefall: --now: " + quote(now) +
                  " is neither ISO 8601 with an offset nor Unix seconds"};
    out.nowTicks = instant->unixTicks;
    out.utcOffsetSeconds = instant->utcOffsetSeconds;
  }
  if (tzOpt->count()) {
    // A bare 0 is the zone of UTC, as -0 and +0 are.
    const auto offset = tz == "0" ? std::optional<int>(0) : parseUtcOffset(tz);
    if (!offset)
      return {true, 2, "zonefall: --tz: " + quote(tz) + " is not an offset from -14:00 to +14:00"};
    // Set after --now so that --tz wins: the instant stays as --now gave it and only the offset
    // changes, to -19800 for -05:30.
    out.utcOffsetSeconds = offset;
  }
  out.commands = execOpt->count() || !out.script.empty();
  out.exec = splitCommands(exec, ';');
  if (!out.script.empty()) {
    std::ifstream in(out.script, std::ios::binary);
    if (!in) return {true, 2, "zonefall: --script: cannot read " + out.script};
    // Read in pieces so that /dev/zero or a huge file is refused, not swallowed.
    std::string text;
    char buffer[8192];
    // The last read usually falls short and fails, yet gcount() still holds its bytes. A file of
    // 10000 bytes comes as 8192, then 1808, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
      text.append(buffer, static_cast<std::size_t>(in.gcount()));
      if (text.size() > kMaxScriptBytes)
        return {true, 2, "zonefall: --script: " + out.script + " is larger than 1 MiB"};
    }
    // A read error also ends the loop; without this test the part read so far would run as the
    // whole script.
    if (in.bad()) return {true, 2, "zonefall: --script: cannot read " + out.script};
    // Only line ends separate here, so a ';' in a script line stays inside its command.
    for (auto& c : splitCommands(text, '\n'))
      out.exec.push_back(c);
  }
  return {};
}

}  // namespace zf
