/*
 * Ticks the world with a fixed frame time until it asks to quit, a signal arrives or a limit is
 * reached. Each of these ways out passes through applicationQuit() before the exit code is read.
 */
#include "app/Runner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "core/object/World.h"

namespace zf {

namespace {
std::atomic<bool> gInterrupted{false};
// Only sets a flag, since little else is allowed in a signal handler; the loop sees it between
// ticks.
void onSignal(int) {
  gInterrupted = true;
}
}  // namespace

int runHeadless(World& world, const Options& options) {
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  const bool limited = options.frames || options.seconds;
  // An unlimited run is someone watching: keep to real time instead of spinning.
  auto next = std::chrono::steady_clock::now();
  const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(options.dt));
  std::int64_t frame = 0;
  while (!world.quitRequested() && !gInterrupted) {
    if (options.frames && frame >= *options.frames) break;
    // The margin absorbs rounding in the summed frame times, which could otherwise cost one extra
    // tick.
    if (options.seconds && world.clock().unscaledTime() + 1e-9 >= *options.seconds) break;
    world.tick(options.dt);
    ++frame;
    if (!limited) {
      // Advances from the previous deadline, not from now, so a slow frame is made up by shorter
      // sleeps.
      next += step;
      std::this_thread::sleep_until(next);
    }
  }
  world.applicationQuit();
  return world.exitCode();
}

}  // namespace zf
