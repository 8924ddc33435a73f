#pragma once
// The frame loop of a run, once its start scene is loaded: the first frame, the console commands
// of --exec / --script, then frames until a limit, a quit, an interrupt or a closed window; the
// end writes the statistics, the recording's end and the preferences.
#include <atomic>
#include <cstdint>
#include <memory>

#include "app/Console.h"
#include "bot/Autopilot.h"

namespace zf {

class Engine;
class FrontEnd;
class InputSystem;
class MatchStatsOutput;
class PreferenceStore;
class Replay;
class SceneManager;
class World;
struct Options;

class RunLoop {
 public:
  struct Parts {
    Engine& engine;
    SceneManager& scenes;
    InputSystem& input;
    PreferenceStore& store;
    FrontEnd* desktop;  // none: headless
    Replay& replay;
    MatchStatsOutput& stats;
  };
  // `interrupted` is set from a signal handler.
  RunLoop(const Options& options, Parts parts, const std::atomic<bool>& interrupted);

  // The program's exit code.
  int run();

 private:
  void addCommands();
  void runCommandLine();
  void tick(bool fixed);
  bool stopped() const;  // failed, quit, interrupted or the window closed
  bool limitReached() const;
  int finish();

  const Options& m_options;
  Parts m_parts;
  World& m_world;
  const std::atomic<bool>& m_interrupted;
  // A window's frames follow the real clock, except where a run must repeat exactly: console
  // waits and recorded or replayed runs keep the fixed frame time.
  const bool m_fixedFrames;
  // The autopilot decides at the end of each frame what the next one presses. A replay plays the
  // recorded input instead, so it never runs there.
  bot::Autopilot m_autopilot;
  Console m_console;
  std::int64_t m_frame = 0;
  double m_lastFrameMs = 0;  // the last frame's work, in milliseconds
  bool m_failed = false;
  // Set by every scene load (the start scene's too): the frame after it hands the allocator's
  // free pages back, the loading's scratch and the pictures the GPU now holds.
  std::shared_ptr<bool> m_loaded = std::make_shared<bool>(true);
};

}  // namespace zf
