#include "app/App.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/Console.h"
#include "app/Replay.h"
#include "core/log/Log.h"
#include "core/object/World.h"
#include "core/scene/Assets.h"
#include "core/scene/LoadError.h"
#include "core/scene/Project.h"
#include "core/scene/SceneManager.h"
#include "platform/curl/CurlWebBackend.h"
#include "platform/sim/AndroidHostSim.h"
#include "platform/sim/HostConfig.h"
#include "platform/sim/QuickGameHostSim.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

#ifndef ZF_SOURCE_CONTENT
#define ZF_SOURCE_CONTENT "content"
#endif

namespace zf {

namespace {
std::atomic<bool> gInterrupted{false};
void onSignal(int) {
  gInterrupted = true;
}

namespace fs = std::filesystem;
}  // namespace

std::string defaultContentDir(const char* argv0) {
  std::error_code ec;
  const fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
  for (const fs::path& p :
       {exe.parent_path() / "content", exe.parent_path() / ".." / "share" / "zonefall" / "content"})
    if (fs::exists(p / "project.json", ec)) return p.string();
  return ZF_SOURCE_CONTENT;
}

std::string defaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
    return (fs::path(x) / "zonefall").string();
  if (const char* h = std::getenv("HOME"); h && *h)
    return (fs::path(h) / ".local" / "share" / "zonefall").string();
  return "zonefall-data";
}

int runApp(const Options& options, const char* argv0) {
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  const std::string content =
      options.contentDir.empty() ? defaultContentDir(argv0) : options.contentDir;
  try {
    Project::setCurrent(Project::load(content));
  } catch (const LoadError& e) {
    std::fprintf(stderr, "zonefall: %s\n", e.what());
    return 1;
  }
  AssetLibrary::setContentRoot(content);
  HostConfig hosts;
  if (!options.hostConfig.empty()) {
    try {
      hosts = HostConfig::load(options.hostConfig);
    } catch (const HostConfigError& e) {
      std::fprintf(stderr, "zonefall: %s\n", e.what());
      return 1;
    }
  }

  auto store =
      SqlitePreferenceStore::open(options.dataDir.empty() ? defaultDataDir() : options.dataDir);
  setPrefs(store.get());

  World world;
  SceneManager scenes(world, Project::current());
  CurlWebBackend web;
  world.addSystem(&web);
  AndroidHostSim androidHost(world, hosts.android);
  QuickGameHostSim quickGameHost(world, hosts.quickGame);

  std::string startScene = options.scene.empty() ? "0" : options.scene;
  const auto& build = Project::current().buildList;
  if (!startScene.empty() && std::all_of(startScene.begin(), startScene.end(), ::isdigit) &&
      Project::current().buildIndexOf(startScene) < 0) {
    const auto index = std::stoul(startScene);
    if (index >= build.size()) {
      std::fprintf(stderr, "zonefall: --scene: no scene with build index %s\n", startScene.c_str());
      setPrefs(nullptr);
      return 1;
    }
    startScene = build[index];
  }

  Replay replay(world, options, startScene);
  if (!replay.begin()) {
    setPrefs(nullptr);
    return 1;
  }
  try {
    scenes.loadNow(startScene);
  } catch (const LoadError& e) {
    std::fprintf(stderr, "zonefall: %s\n", e.what());
    setPrefs(nullptr);
    return 1;
  }

  std::int64_t frame = 0;
  auto limitReached = [&] {
    if (options.frames && frame >= *options.frames) return true;
    if (options.seconds && world.clock().unscaledTime() + 1e-9 >= *options.seconds) return true;
    return false;
  };
  bool failed = false;
  auto tick = [&] {
    if (!replay.beforeFrame(frame)) {
      failed = true;
      return;
    }
    world.tick(options.dt);
    ++frame;
    if (!replay.afterFrame(frame)) failed = true;
  };

  Console console(world, &scenes, store.get());
  console.setAdvance(
      [&](long long n) {
        for (long long i = 0; i < n && !failed && !world.quitRequested() && !gInterrupted; ++i)
          tick();
      },
      options.dt);

  tick();  // the start scene's first frame
  for (const auto& cmd : options.exec) {
    if (failed || world.quitRequested() || gInterrupted) break;
    std::printf("%s\n", console.run(cmd).c_str());
    std::fflush(stdout);
  }
  const bool limited = options.frames || options.seconds || !replay.idle();
  const bool runOn = limited || options.exec.empty();
  auto next = std::chrono::steady_clock::now();
  const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(options.dt));
  while (runOn && !failed && !world.quitRequested() && !gInterrupted && !limitReached() &&
         !replay.finished()) {
    tick();
    if (!limited) {
      // Someone is watching an unlimited headless run: keep to real time instead of spinning.
      next += step;
      std::this_thread::sleep_until(next);
    }
  }
  world.applicationQuit();
  replay.end();
  store->save();
  setPrefs(nullptr);
  if (failed) return 1;
  return world.exitCode();
}

}  // namespace zf
