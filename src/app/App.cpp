#include "app/App.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include <unistd.h>

#include "app/Console.h"
#include "app/DataFolderLock.h"
#include "app/Limits.h"
#include "app/MatchStatsOutput.h"
#include "app/Replay.h"
#include "app/RunLoop.h"
#include "core/anim/AnimationSystem.h"
#include "core/engine/Engine.h"
#include "core/input/InputSystem.h"
#include "core/log/Log.h"
#include "core/nav/NavSettings.h"
#include "core/object/World.h"
#include "core/render/RenderSystem.h"
#include "core/scene/Assets.h"
#include "core/scene/LoadError.h"
#include "core/scene/Project.h"
#include "core/scene/SceneManager.h"
#include "core/services/MemoryPreferenceStore.h"
#include "core/time/WallClock.h"
#include "core/ui/Button.h"
#include "core/ui/UiInput.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "platform/curl/CurlWebBackend.h"
#include "platform/detour/DetourNavServer.h"
#include "platform/frontend/DesktopModule.h"
#include "platform/sim/AndroidHostSim.h"
#include "platform/sim/HostConfig.h"
#include "platform/sim/QuickGameHostSim.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

#ifndef ZF_SOURCE_CONTENT
#define ZF_SOURCE_CONTENT "content"
#endif

namespace zf {

namespace {
// Process-wide: a signal handler reaches no object, only flags like these.
std::atomic<bool> gInterrupted{false};
std::atomic<int> gSignal{0};
void onSignal(int sig) {
  gSignal = sig;
  gInterrupted = true;
}

// The frame loop stops at the next frame after SIGINT or SIGTERM. Should a frame take too long,
// this ends the run anyway, so that an interrupt is answered within a second: the preference
// store is written in transactions and loses nothing by it.
class InterruptWatch {
 public:
  InterruptWatch()
      : m_thread([this] {
          using namespace std::chrono_literals;
          while (!m_done && !gInterrupted)
            std::this_thread::sleep_for(20ms);
          const auto deadline = std::chrono::steady_clock::now() + 700ms;
          while (!m_done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
          if (m_done) return;
          static const char line[] = "zonefall: interrupted in the middle of a frame\n";
          [[maybe_unused]] const auto n = ::write(2, line, sizeof line - 1);
          std::_Exit(128 + gSignal.load());
        }) {}
  ~InterruptWatch() {
    m_done = true;
    m_thread.join();
  }

 private:
  std::atomic<bool> m_done{false};
  std::thread m_thread;
};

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

void addInputCommands(Console& console, InputSystem& input) {
  auto button = [&input](const char* name, bool (InputSystem::*op)(std::string_view)) {
    return [&input, name, op](const std::vector<std::string>& args) -> std::string {
      if (args.size() != 1) return std::string("error: ") + name + " takes a button name";
      return (input.*op)(args[0]) ? "ok" : "error: no button " + quote(args[0]);
    };
  };
  console.addCommand("press", button("press", &InputSystem::press));
  console.addCommand("hold", button("hold", &InputSystem::hold));
  console.addCommand("release", button("release", &InputSystem::release));
  console.addCommand("axis", [&input](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 2) return "error: axis takes a name and a value";
    const auto v = parseNumber(args[1]);
    if (!v) return "error: axis: " + quote(args[1]) + " is not a number";
    if (auto problem = checkAxis(*v); !problem.empty()) return "error: axis: " + problem;
    return input.axis(args[0], static_cast<float>(*v)) ? "ok" : "error: no axis " + quote(args[0]);
  });
  console.addCommand("click", [&console](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1) return "error: click takes an object path";
    SceneObject* o = console.resolve(args[0]);
    if (!o) return "error: no object " + shortText(args[0]);
    Button* b = o->getComponent<Button>();
    if (!b) return "error: no Button on " + args[0];
    return b->click() ? "ok" : "error: " + args[0] + " is not clickable now";
  });
}

namespace {

// What a run takes from its content folder, read before anything opens.
struct Content {
  std::string root;
  Project project;
  NavSettings navSettings;
  HostConfig hosts;
  std::string startScene;  // by name
};

// --scene by name or build index; empty with one error line when no scene has that index.
std::string startSceneName(const Options& options, const Project& project) {
  const std::string scene = options.scene.empty() ? "0" : options.scene;
  if (!isDecimal(scene) || project.buildIndexOf(scene) >= 0) return scene;
  const auto& build = project.buildList;
  const auto index = parseCount(scene, build.size());
  if (!index || *index >= build.size()) {
    std::fprintf(stderr, "zonefall: --scene: no scene with build index %s\n", quote(scene).c_str());
    return {};
  }
  return build[*index];
}

// The project, its navigation settings, the hosts' answers and the start scene; none with one
// error line when any of them cannot be read.
std::optional<Content> loadContent(const Options& options, const char* argv0) {
  Content c;
  c.root = options.contentDir.empty() ? defaultContentDir(argv0) : options.contentDir;
  try {
    c.project = Project::load(c.root);
  } catch (const LoadError& e) {
    std::fprintf(stderr, "zonefall: %s\n", e.what());
    return std::nullopt;
  }
  // A scene of the build list without its file is found now, not when the player reaches it.
  for (const std::string& name : c.project.buildList) {
    const std::string file = c.project.scenePath(name);
    std::error_code ec;
    // Only a missing one: what stands in its place is the scene reader's to tell.
    if (!fs::exists(fs::symlink_status(file, ec))) {
      std::fprintf(stderr, "zonefall: %s/project.json: build: %s has no scene file %s\n",
                   c.root.c_str(), quote(name).c_str(), file.c_str());
      return std::nullopt;
    }
  }
  try {
    c.navSettings = NavSettings::read(c.project.navigation);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zonefall: %s/project.json: navigation: %s\n", c.root.c_str(), e.what());
    return std::nullopt;
  }
  if (!options.hostConfig.empty()) {
    try {
      c.hosts = HostConfig::load(options.hostConfig);
    } catch (const HostConfigError& e) {
      std::fprintf(stderr, "zonefall: %s\n", e.what());
      return std::nullopt;
    }
  }
  c.startScene = startSceneName(options, c.project);
  if (c.startScene.empty()) return std::nullopt;
  return c;
}

// The window, GL, the UI and the sound device; none with an error line when there is no display
// or no desktop module.
std::unique_ptr<FrontEnd> openFrontEnd(const DesktopSettings& window) {
  std::string error;
  std::unique_ptr<FrontEnd> desktop = openDesktopFrontEnd(window, error);
  if (!desktop) std::fprintf(stderr, "zonefall: %s\n", error.c_str());
  return desktop;
}

// Records or replays from the start scene, opens --stats and loads the scene; false with one
// error line.
bool startRun(const Options& options, const Content& content, SceneManager& scenes, Replay& replay,
              MatchStatsOutput& stats) {
  if (!replay.begin()) return false;
  if (!options.stats.empty() && !stats.open(options.stats)) {
    std::fprintf(stderr, "zonefall: --stats: %s\n", stats.error().c_str());
    return false;
  }
  scenes.addLoadedListener([&stats](Scene&) { stats.sceneLoaded(); });
  try {
    scenes.loadNow(content.startScene);
  } catch (const LoadError& e) {
    std::fprintf(stderr, "zonefall: %s\n", e.what());
    return false;
  }
  return true;
}

// Fills the engine with this run's backends and systems, then runs the frame loop. Everything
// here goes before the window on every way out.
int runEngine(const Options& options, const Content& content, FrontEnd* desktop,
              PreferenceStore& store, const std::string& dataDir) {
  Engine engine;
  World& world = engine.world();
  engine.setProject(content.project);
  engine.setPrefs(store);
  SetWallClock wall(options.nowTicks, options.utcOffsetSeconds);
  engine.setWallClock(wall);
  engine.random().seed(options.seed);
  engine.render().particleRandom().seed(options.seed);
  engine.render().setQualityLevels(content.project.qualityLevels);
  // Systems run in the order they are added: input first, so every behaviour sees this frame's.
  InputSystem input;
  engine.setInput(input);
  UiInput ui(world, &input);
  SceneManager scenes(world, content.project);
  // The levels' servers: physics, the navigation mesh (baked after each scene switch) and the
  // animators.
  BulletPhysicsServer physics(world);
  DetourNavServer nav(world, content.navSettings);
  nav.setCacheFolder(std::filesystem::path(dataDir) / "cache");
  AnimationSystem animation(world);
  scenes.addLoadedListener([&nav](Scene&) { nav.bake(); });
  CurlWebBackend web;
  engine.setWeb(web);
  RenderSystem headlessRender;
  engine.setRender(desktop ? desktop->renderer() : headlessRender);
  // Headless runs keep the engine's silent backend: a recorder would hold every sound of a
  // long run (a bot's, a soak's) until the end.
  if (desktop) engine.setAudio(desktop->audio());
  AndroidHostSim androidHost(world, content.hosts.android);
  QuickGameHostSim quickGameHost(world, content.hosts.quickGame);
  if (desktop)
    desktop->attach(world, input, ui, &androidHost, &quickGameHost, content.hosts.modalAds);
  // Let go of the world and the hosts before they are gone, on every way out.
  struct Detach {
    FrontEnd* desktop;
    ~Detach() {
      if (desktop) desktop->detach();
    }
  } detach{desktop};

  Replay::captureInput() = [&input] { return input.frame().toText(); };
  Replay::applyInput() = [&input](const std::string& line) {
    InputFrame f;
    std::string error;
    if (!InputFrame::parse(line, f, &error)) Log::error("replay: bad input line: " + error);
    input.replayNext(std::move(f));
  };
  struct Unhook {
    ~Unhook() {
      Replay::captureInput() = nullptr;
      Replay::applyInput() = nullptr;
    }
  } unhook;
  Replay replay(world, options, content.startScene, &store);
  MatchStatsOutput stats(world, options.seed);
  if (!startRun(options, content, scenes, replay, stats)) return 1;
  RunLoop loop(options, {engine, scenes, input, store, desktop, replay, stats}, gInterrupted);
  return loop.run();
}

// The player record: the data folder's store, or for a replay the record its recording started
// from, in memory, so that a replay never writes the player's progress (a recording without
// one: a copy of the data folder's).
std::unique_ptr<PreferenceStore> openStore(const Options& options, const std::string& dataDir) {
  if (options.replay.empty()) return SqlitePreferenceStore::open(dataDir);
  auto memory = std::make_unique<MemoryPreferenceStore>();
  if (options.replayRecord) {
    loadRecord(*options.replayRecord, *memory);
  } else if (auto real = SqlitePreferenceStore::open(dataDir)) {
    loadRecord(real->entries(), *memory);
  }
  return memory;
}

}  // namespace

int runApp(const Options& options, const char* argv0) {
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  InterruptWatch watch;

  const std::optional<Content> content = loadContent(options, argv0);
  if (!content) return 1;
  const std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
  const DataFolderLock folderLock(dataDir);
  if (!folderLock.refusal().empty()) {
    std::fprintf(stderr, "zonefall: %s\n", folderLock.refusal().c_str());
    return 1;
  }
  // The window comes first and goes last: the world's systems draw and sound through it.
  // Headless runs never touch SDL's video or audio.
  std::unique_ptr<FrontEnd> desktop;
  if (!options.headless && !(desktop = openFrontEnd(options.window))) return 1;
  const auto store = openStore(options, dataDir);
  return runEngine(options, *content, desktop.get(), *store, dataDir);
}

}  // namespace zf
