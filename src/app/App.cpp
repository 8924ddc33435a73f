#include "app/App.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include <unistd.h>

#include "app/Console.h"
#include "app/Limits.h"
#include "app/MatchStatsOutput.h"
#include "app/Replay.h"
#include "bot/Autopilot.h"
#include "core/anim/AnimationSystem.h"
#include "core/engine/Engine.h"
#include "core/input/InputSystem.h"
#include "core/log/Log.h"
#include "core/nav/NavSettings.h"
#include "core/object/World.h"
#include "core/physics/Layers.h"
#include "core/render/ParticleSystem.h"
#include "core/render/RenderSystem.h"
#include "core/scene/Assets.h"
#include "core/scene/LoadError.h"
#include "core/scene/Project.h"
#include "core/scene/SceneManager.h"
#include "core/time/WallClock.h"
#include "core/ui/Button.h"
#include "core/ui/UiInput.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "platform/curl/CurlWebBackend.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/detour/DetourNavServer.h"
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

int runApp(const Options& options, const char* argv0) {
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  InterruptWatch watch;

  const std::string content =
      options.contentDir.empty() ? defaultContentDir(argv0) : options.contentDir;
  Project project;
  try {
    project = Project::load(content);
  } catch (const LoadError& e) {
    std::fprintf(stderr, "zonefall: %s\n", e.what());
    return 1;
  }
  AssetLibrary::setContentRoot(content);
  for (int i = 0; i < 32; ++i)
    Layers::setName(i, project.layers[static_cast<std::size_t>(i)]);
  NavSettings navSettings;
  try {
    navSettings = NavSettings::read(project.navigation);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zonefall: %s/project.json: navigation: %s\n", content.c_str(), e.what());
    return 1;
  }
  ParticleSystem::seedRandom(options.seed);
  HostConfig hosts;
  if (!options.hostConfig.empty()) {
    try {
      hosts = HostConfig::load(options.hostConfig);
    } catch (const HostConfigError& e) {
      std::fprintf(stderr, "zonefall: %s\n", e.what());
      return 1;
    }
  }

  // The window comes first and goes last: the world's systems draw and sound through it.
  // Headless runs never touch SDL's video or audio.
  std::unique_ptr<DesktopFrontEnd> desktop;
  if (!options.headless) {
    DesktopSettings window;
    window.maxFps = options.maxFps;
    window.screenshot = options.screenshot;
    window.screenshotAt = options.screenshotAt;
    window.gles = options.gles;
    try {
      desktop = std::make_unique<DesktopFrontEnd>(window);
    } catch (const DesktopError& e) {
      std::fprintf(stderr,
                   "zonefall: %s\n  no display? run it under Xvfb (xvfb-run -a zonefall ...) or "
                   "with --headless\n",
                   e.what());
      return 1;
    }
  }

  const std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
  auto store = SqlitePreferenceStore::open(dataDir);

  // The engine services, filled below with this run's backends; they go before it (and its
  // world) on every way out.
  Engine engine;
  World& world = engine.world();
  engine.setProject(project);
  engine.setPrefs(*store);
  SetWallClock wall(options.nowTicks, options.utcOffsetSeconds);
  engine.setWallClock(wall);
  engine.random().seed(options.seed);
  engine.render().setQualityLevels(project.qualityLevels);
  // Systems run in the order they are added: input first, so every behaviour sees this frame's.
  InputSystem input;
  engine.setInput(input);
  UiInput ui(world, &input);
  SceneManager scenes(world, project);
  // The levels' servers: physics, the navigation mesh (baked after each scene switch) and the
  // animators.
  BulletPhysicsServer physics(world);
  DetourNavServer nav(world, navSettings);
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
  AndroidHostSim androidHost(world, hosts.android);
  QuickGameHostSim quickGameHost(world, hosts.quickGame);
  if (desktop) desktop->attach(world, input, ui, &androidHost, &quickGameHost);
  // Let go of the world and the hosts before they are gone, on every way out.
  struct Detach {
    DesktopFrontEnd* desktop;
    ~Detach() {
      if (desktop) desktop->detach();
    }
  } detach{desktop.get()};

  std::string startScene = options.scene.empty() ? "0" : options.scene;
  const auto& build = project.buildList;
  if (isDecimal(startScene) && project.buildIndexOf(startScene) < 0) {
    const auto index = parseCount(startScene, build.size());
    if (!index || *index >= build.size()) {
      std::fprintf(stderr, "zonefall: --scene: no scene with build index %s\n",
                   quote(startScene).c_str());
      return 1;
    }
    startScene = build[*index];
  }

  Replay::captureInput() = [&input] { return input.frame().toText(); };
  Replay::applyInput() = [&input](const std::string& line) {
    InputFrame f;
    std::string error;
    if (!InputFrame::parse(line, f, &error)) Log::error("replay: bad input line: " + error);
    input.replayNext(std::move(f));
  };
  Replay replay(world, options, startScene);
  if (!replay.begin()) {
    return 1;
  }
  MatchStatsOutput stats(world, options.seed);
  if (!options.stats.empty() && !stats.open(options.stats)) {
    std::fprintf(stderr, "zonefall: --stats: %s\n", stats.error().c_str());
    return 1;
  }
  scenes.addLoadedListener([&stats](Scene&) { stats.sceneLoaded(); });
  try {
    scenes.loadNow(startScene);
  } catch (const LoadError& e) {
    std::fprintf(stderr, "zonefall: %s\n", e.what());
    return 1;
  }

  std::int64_t frame = 0;
  auto limitReached = [&] {
    if (options.frames && frame >= *options.frames) return true;
    if (options.seconds && world.clock().unscaledTime() + 1e-9 >= *options.seconds) return true;
    return false;
  };
  bool failed = false;
  // A window's frames follow the real clock, except where a run must repeat exactly: console
  // waits and recorded or replayed runs keep the fixed frame time.
  const bool fixedFrames = !options.record.empty() || !options.replay.empty();
  auto tick = [&](bool fixed) {
    if (!replay.beforeFrame(frame)) {
      failed = true;
      return;
    }
    double dt = options.dt;
    if (desktop) {
      const double real = desktop->beginFrame();
      if (!fixed && !fixedFrames) dt = real;
    }
    // The frame's cost: what it takes, not the cap's wait before it.
    const auto start = std::chrono::steady_clock::now();
    world.tick(dt);
    if (desktop) desktop->endFrame();
    stats.frameTook(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    if (!stats.ok()) failed = true;
    ++frame;
    if (!replay.afterFrame(frame)) failed = true;
  };

  // The autopilot decides at the end of each frame what the next one presses. A replay plays the
  // recorded input instead, so it never runs there.
  bot::Autopilot autopilot(engine, options.seed);
  autopilot.setEnabled(options.bot);

  Console console(world, &scenes, store.get());
  addInputCommands(console, input);
  const bool replaying = !options.replay.empty();
  console.addCommand("bot", [&autopilot, replaying](const std::vector<std::string>& args) {
    if (args.empty()) return std::string(autopilot.enabled() ? "on" : "off");
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
      return std::string("error: bot takes on or off");
    if (args[0] == "on" && replaying)
      return std::string("error: a replay plays its recorded input; the autopilot stays off");
    autopilot.setEnabled(args[0] == "on");
    return std::string("ok");
  });
  console.setAdvance(
      [&](long long n) {
        for (long long i = 0; i < n && !failed && !world.quitRequested() && !gInterrupted &&
                              !(desktop && desktop->closeRequested());
             ++i)
          tick(true);
      },
      options.dt);
  stats.addCommands(
      console,
      [&] {
        if (failed || world.quitRequested() || gInterrupted ||
            (desktop && desktop->closeRequested()))
          return false;
        tick(true);
        return true;
      },
      options.dt);
  if (desktop)
    desktop->setConsole([&console](const std::string& line) { return console.run(line); });

  tick(false);  // the start scene's first frame
  for (const auto& cmd : options.exec) {
    if (failed || world.quitRequested() || gInterrupted) break;
    // By length: an answer may hold a NUL (a stored string's value).
    const std::string answer = console.run(cmd) + "\n";
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    std::fflush(stdout);
  }
  const bool limited = options.frames || options.seconds || !replay.idle();
  // A window stays open until it is closed; a headless run with commands ends after them.
  const bool runOn = limited || !options.commands || desktop;
  auto next = std::chrono::steady_clock::now();
  const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(options.dt));
  auto windowOpen = [&] {
    return !desktop || (!desktop->closeRequested() && !desktop->screenshotDone());
  };
  while (runOn && !failed && !world.quitRequested() && !gInterrupted && !limitReached() &&
         !replay.finished() && windowOpen()) {
    tick(false);
    if (desktop) {
      desktop->runConsoleLines();
    } else if (!limited) {
      // Someone is watching an unlimited headless run: keep to real time instead of spinning.
      next += step;
      std::this_thread::sleep_until(next);
    }
  }
  if (desktop && desktop->screenshotDone() && !desktop->screenshotError().empty()) {
    std::fprintf(stderr, "zonefall: --screenshot: %s\n", desktop->screenshotError().c_str());
    failed = true;
  }
  world.applicationQuit();  // the running match's statistics are written here
  if (!stats.ok()) {
    std::fprintf(stderr, "zonefall: --stats: %s\n", stats.error().c_str());
    failed = true;
  }
  // A run that failed has said why; an interrupted one stops where it was asked to.
  if (!replay.end(gInterrupted || failed)) failed = true;
  Replay::captureInput() = nullptr;
  Replay::applyInput() = nullptr;
  store->save();
  if (failed) return 1;
  return world.exitCode();
}

}  // namespace zf
