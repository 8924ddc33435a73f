#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/services/PreferenceStore.h"
#include "platform/frontend/DesktopSettings.h"

namespace zf {

struct Options {
  bool headless = false;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  double dt = 1.0 / 60.0;
  std::uint64_t seed = 0;
  std::string logLevel = "info";
  std::string scene;              // name or build index; empty: index 0
  std::string dataDir;            // empty: the user's data directory
  std::string contentDir;         // empty: beside the program, else the source tree's
  std::vector<std::string> exec;  // console commands, in order (from --exec and --script)
  bool commands = false;          // --exec or --script was given, even if it holds none
  std::string script;
  std::string record;
  std::string replay;
  // From the recording's header: the player record the recorded run started from. None in a
  // recording made before headers held it: the replay then starts from the data folder's.
  std::optional<std::vector<PreferenceStore::Entry>> replayRecord;
  bool bot = false;        // the autopilot plays from the start
  std::string hostConfig;  // how the simulated hosts answer (JSON); empty: they say yes
  std::string stats;       // each match's statistics are appended to it as one JSON line
  // The wall clock the calendar reads: --now sets the instant (it runs on from there), --tz the
  // device's zone; without --tz, the offset --now was written in, else the system's zone.
  std::optional<std::int64_t> nowTicks;  // 100 ns ticks since the Unix epoch
  std::optional<int> utcOffsetSeconds;
  // The window (not headless): --max-fps, --screenshot and --at, --gles.
  DesktopSettings window;
};

struct ParseResult {
  bool exit = false;  // stop now with `code`, printing `message`
  int code = 0;
  std::string message;
};
// Parses argv. --help gives the help text with code 0; a bad argument one error line and code 2.
ParseResult parseOptions(int argc, char** argv, Options& out);

// Splits "cmd a; cmd b" into commands (not at a separator in quotes); a script file gives one
// command a line ('#' comments).
std::vector<std::string> splitCommands(const std::string& text, char separator);

}  // namespace zf
