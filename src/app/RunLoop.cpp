/*
 * Advances the world one frame at a time through tick(), which the main loop and the console
 * commands that wait both call, so they share one frame counter, one replay position and one
 * failure flag. The constructor hands the console, the statistics and the desktop callbacks that
 * capture this object, so it must keep its address while they can still be called. run() plays the
 * first frame, the given commands and then the loop, and leaves through finish(), where a failure
 * noted anywhere earlier becomes exit code 1.
 */
#include "app/RunLoop.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/App.h"
#include "app/MatchStatsOutput.h"
#include "app/Replay.h"
#include "core/engine/Engine.h"
#include "core/object/World.h"
#include "match/ZoneLink.h"
#include "platform/frontend/FrontEnd.h"

namespace zf {

RunLoop::RunLoop(const Options& options, Parts parts, const std::atomic<bool>& interrupted)
    : m_options(options),
      m_parts(parts),
      m_world(parts.engine.world()),
      m_interrupted(interrupted),
      m_fixedFrames(!options.record.empty() || !options.replay.empty()),
      m_autopilot(parts.engine, options.seed),
      m_console(m_world, &parts.scenes, &parts.store) {
  m_autopilot.setEnabled(options.bot);
  addCommands();
  // The listener keeps its own share of the flag instead of pointing at this object, so a scene
  // loaded after the loop is gone still writes to live memory.
  parts.scenes.addLoadedListener([loaded = m_loaded](Scene&) { *loaded = true; });
}

void RunLoop::addCommands() {
  addInputCommands(m_console, m_parts.input);
  const bool replaying = !m_options.replay.empty();
  m_console.addCommand("bot", [this, replaying](const std::vector<std::string>& args) {
    if (args.empty()) return std::string(m_autopilot.enabled() ? "on" : "off");
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
      return std::string("error: bot takes on or off");
    if (args[0] == "on" && replaying)
      return std::string("error: a replay plays its recorded input; the autopilot stays off");
    m_autopilot.setEnabled(args[0] == "on");
    return std::string("ok");
  });
  m_console.addCommand("framestats", [this](const std::vector<std::string>& args) {
    if (!args.empty()) return std::string("error: framestats takes nothing");
    char line[160];
    if (!m_parts.desktop) {
      std::snprintf(line, sizeof line, "frame %.3f ms, nothing drawn (headless)", m_lastFrameMs);
    } else {
      const DrawCounts c = m_parts.desktop->drawCounts();
      std::snprintf(line, sizeof line, "frame %.3f ms, %d draw calls, %lld triangles",
                    m_lastFrameMs, c.drawCalls, c.triangles);
    }
    return std::string(line);
  });
  m_console.setBeforeLoad([this] { leaveMatch(m_world); });
  // These frames run inside a command, while m_console.run() is still on the stack. The stop test
  // comes before each one, so a wait of 100 frames whose 40th asks to quit ends after 40. The
  // run's own frame and time limits are not tested here.
  m_console.setAdvance(
      [this](long long n) {
        for (long long i = 0; i < n && !stopped(); ++i)
          tick(true);
      },
      m_options.dt);
  m_parts.stats.addCommands(
      m_console,
      [this] {
        if (stopped()) return false;
        tick(true);
        return true;
      },
      m_options.dt);
  if (m_parts.desktop)
    m_parts.desktop->setConsole([this](const std::string& line) { return m_console.run(line); });
}

bool RunLoop::stopped() const {
  return m_failed || m_world.quitRequested() || m_interrupted ||
         (m_parts.desktop && m_parts.desktop->closeRequested());
}

bool RunLoop::limitReached() const {
  if (m_options.frames && m_frame >= *m_options.frames) return true;
  // A time summed from rounded steps can land just short of its limit, as ten additions of 0.1
  // give 0.9999999999999999; without the margin that would cost one more frame.
  if (m_options.seconds && m_world.clock().unscaledTime() + 1e-9 >= *m_options.seconds) return true;
  return false;
}

void RunLoop::tick(bool fixed) {
  // The replay gets the index of the frame about to run here and the count of finished frames at
  // the end, so the first frame passes 0 and then 1. A refusal leaves the world and the counter
  // untouched.
  if (!m_parts.replay.beforeFrame(m_frame)) {
    m_failed = true;
    return;
  }
  double dt = m_options.dt;
  if (m_parts.desktop) {
    // The desktop's frame is begun even when its measured time goes unused, since endFrame() below
    // pairs with it.
    const double real = m_parts.desktop->beginFrame();
    if (!fixed && !m_fixedFrames) dt = real;
  }
  // The frame's cost: what it takes, not the cap's wait before it.
  const auto start = std::chrono::steady_clock::now();
  m_world.tick(dt);
  if (m_parts.desktop) m_parts.desktop->endFrame();
  m_lastFrameMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  m_parts.stats.frameTook(m_lastFrameMs);
  if (m_parts.desktop) m_parts.stats.frameDrew(m_parts.desktop->drawCounts());
  if (!m_parts.stats.ok()) m_failed = true;
  ++m_frame;
  // The frame's time is already taken, so handing memory back does not show in the statistics.
  // Clearing the flag spares the frames that follow until another load.
  if (*m_loaded) {
    *m_loaded = false;
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
  }
  if (!m_parts.replay.afterFrame(m_frame)) m_failed = true;
}

void RunLoop::runCommandLine() {
  for (const auto& cmd : m_options.exec) {
    if (m_failed || m_world.quitRequested() || m_interrupted) break;
    // By length: an answer may hold a NUL (a stored string's value).
    const std::string answer = m_console.run(cmd) + "\n";
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    // Flushed per command, so a reader on a pipe gets each answer before the next command starts.
    std::fflush(stdout);
  }
}

int RunLoop::run() {
  tick(false);  // the start scene's first frame
  runCommandLine();
  FrontEnd* desktop = m_parts.desktop;
  const bool limited = m_options.frames || m_options.seconds || !m_parts.replay.idle();
  // A window stays open until it is closed; a headless run with commands ends after them.
  const bool runOn = limited || !m_options.commands || desktop;
  // Deadlines count from here, so time the commands took is not made up. Each is one step after
  // the last, not after the present moment: with steps of 20 ms they fall at 20, 40 and 60, and a
  // frame ending at 50 goes straight on to catch up.
  auto next = std::chrono::steady_clock::now();
  const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(m_options.dt));
  auto windowOpen = [desktop] {
    return !desktop || (!desktop->closeRequested() && !desktop->screenshotDone());
  };
  while (runOn && !m_failed && !m_world.quitRequested() && !m_interrupted && !limitReached() &&
         !m_parts.replay.finished() && windowOpen()) {
    tick(false);
    if (desktop) {
      desktop->runConsoleLines();
    } else if (!limited) {
      // Someone is watching an unlimited headless run: keep to real time instead of spinning.
      next += step;
      std::this_thread::sleep_until(next);
    }
  }
  return finish();
}

// The order matters: quitting the world writes the statistics, so their error can be read only
// afterwards, and the replay is told of any failure found up to then. Preferences are saved even
// when the run failed.
int RunLoop::finish() {
  FrontEnd* desktop = m_parts.desktop;
  if (desktop && desktop->screenshotDone() && !desktop->screenshotError().empty()) {
    std::fprintf(stderr, "zonefall: --screenshot: %s\n", desktop->screenshotError().c_str());
    m_failed = true;
  }
  m_world.applicationQuit();  // the running match's statistics are written here
  if (!m_parts.stats.ok()) {
    std::fprintf(stderr, "zonefall: --stats: %s\n", m_parts.stats.error().c_str());
    m_failed = true;
  }
  // A run that failed has said why; an interrupted one stops where it was asked to.
  if (!m_parts.replay.end(m_interrupted || m_failed)) m_failed = true;
  m_parts.store.save();
  if (m_failed) return 1;
  return m_world.exitCode();
}

}  // namespace zf
