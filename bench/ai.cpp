// 1, 10, 30 or 100 enemies (enemies:N) from the game's template, all awake, alerted and fighting a
// player kept alive by its test mode, with Bullet, Detour, the animation step and the real shot
// effects, on rings 8, 12 and 16 units around the player:
//
// EnemiesFighting: on a baked floor with a few walls. Each frame is timed whole, and the
//   enemies' own callbacks (frame tick and late tick, called here in their places around the
//   world's step) are timed apart.
// EnemiesFightingInLevel10: in level 10 of the content, whole, with every component it holds
//   (zone, HUD, loot, switches...): its 13 enemies, put away down to N or copied up to N. The
//   frame is timed whole.
//
// drawn:0 is a headless frame; drawn:1 also runs what only drawing needs (the outfit pieces'
// bone followers), as a window's frame does before it draws. The counters give p50 and p99 in
// milliseconds, the enemies alerted and awake at the end (all 30 should be), the mean number
// aiming at the player per frame (the others move for a line of sight) and their hits on it.
// Run on one core: taskset -c 0 build/bench/bench_ai
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "ai/AIController.h"
#include "core/anim/AnimationSystem.h"
#include "core/anim/Animator.h"
#include "core/engine/Engine.h"
#include "core/input/InputSystem.h"
#include "core/log/Log.h"
#include "core/nav/NavMeshAgent.h"
#include "core/physics/BoxCollider.h"
#include "core/physics/CapsuleCollider.h"
#include "core/physics/Rigidbody.h"
#include "core/render/RenderSystem.h"
#include "core/scene/Assets.h"
#include "core/scene/Project.h"
#include "core/scene/SceneFile.h"
#include "core/scene/SceneManager.h"
#include "core/services/MemoryPreferenceStore.h"
#include "health/PlayerHealthManager.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "platform/detour/DetourNavServer.h"
#include "platform/headless/RecordingAudio.h"

namespace zf {
namespace {

constexpr double kFrame = 1.0 / 60;
// CI runs each benchmark for a few frames only (bench/CMakeLists.txt), to show it still runs.
const bool kSmoke = std::getenv("ZF_BENCH_SMOKE") != nullptr;
const int kWarmUp = kSmoke ? 2 : 120;
const int kFrames = kSmoke ? 3 : 3000;
const std::vector<std::int64_t> kCounts = {1, 10, 30, 100};

// Where enemy i of n stands, around `centre`.
Vec3 ringPlace(Vec3 centre, int i, int n) {
  const float a = 6.2832f * static_cast<float>(i) / static_cast<float>(n);
  const float r = 8 + static_cast<float>(i % 3) * 4;
  return centre + Vec3(r * std::cos(a), 0, r * std::sin(a));
}

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

struct Arena {
  Project project = Project::load(ZF_SOURCE_ROOT "/content");
  Engine engine;
  World& world = engine.world();
  std::unique_ptr<BulletPhysicsServer> physics;
  std::unique_ptr<DetourNavServer> nav;
  std::unique_ptr<AnimationSystem> animation;
  std::vector<AIController*> enemies;
  PlayerHealthManager* health = nullptr;

  BoxCollider& box(Vec3 centre, Vec3 size) {
    SceneObject& o = world.createObject("Box");
    o.transform().setPosition(centre);
    auto& b = o.addComponent<BoxCollider>();
    b.setSize(size);
    return b;
  }

  Arena(int count, bool drawn) {
    Log::setLevel(LogLevel::Error);
    world.setDrawing(drawn);
    engine.setProject(project);
    physics = std::make_unique<BulletPhysicsServer>(world);
    nav = std::make_unique<DetourNavServer>(world);
    animation = std::make_unique<AnimationSystem>(world);
    box({0, -0.5f, 0}, {120, 1, 120});
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * 0.785f;
      box({28 * std::cos(a), 1.5f, 28 * std::sin(a)}, {4, 3, 0.5f});
    }
    nav->bake();

    SceneObject& effects = world.createObject("Effects");
    SceneObject* templates[3];
    const char* names[] = {"Tracer", "Sparks", "Blood"};
    for (int i = 0; i < 3; ++i) {
      templates[i] =
          &SceneFile::instantiateTemplate(world, names[i], project, &effects.transform());
      templates[i]->setActive(false);
    }

    world.hold();
    SceneObject& player = SceneFile::instantiateTemplate(world, "Character", project);
    player.name = "Player";
    player.tag = "Player";
    player.setLayer(8);
    player.getComponent<Animator>()->applyRootMotion = false;
    player.addComponent<Rigidbody>().setIsKinematic(true);
    auto& capsule = player.addComponent<CapsuleCollider>();
    capsule.setCenter({0, 0.9f, 0});
    capsule.setRadius(0.35f);
    capsule.setHeight(1.8f);
    health = &player.addComponent<PlayerHealthManager>();
    for (int i = 0; i < count; ++i) {
      SceneObject& o = SceneFile::instantiateTemplate(world, "Enemy", project);
      o.name = "Enemy" + std::to_string(i);
      o.transform().setPosition(ringPlace(Vec3(0), i, count));
      auto* e = o.getComponent<AIController>();
      e->shot = templates[0];
      e->sparks = templates[1];
      e->blood = templates[2];
      enemies.push_back(e);
    }
    world.release();
    world.tick(kFrame);
    health->TestMode = true;
    for (AIController* e : enemies) {
      e->action = true;
      e->bullets = 1e9f;     // they fight for the whole run
      e->setEnabled(false);  // frame() calls them
    }
  }

  // One frame; the enemies' callbacks run where the world would run them, but timed apart.
  void frame(double& whole, double& own) {
    const auto a0 = Clock::now();
    for (AIController* e : enemies)
      e->onUpdate();
    const auto a1 = Clock::now();
    world.tick(kFrame);
    const auto b0 = Clock::now();
    for (AIController* e : enemies)
      e->onLateUpdate();
    const auto b1 = Clock::now();
    whole = ms(b1 - a0);
    own = ms(a1 - a0) + ms(b1 - b0);
  }
};

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

int aiming(const std::vector<AIController*>& enemies) {
  int n = 0;
  for (AIController* e : enemies)
    n += e->anim && e->anim->getBool("Aim") ? 1 : 0;
  return n;
}

void report(benchmark::State& state, const std::vector<double>& frames, double aimingSum,
            const std::vector<AIController*>& enemies) {
  int hits = 0, alerted = 0, awake = 0;
  for (AIController* e : enemies) {
    hits += e->playerHits;
    alerted += e->action ? 1 : 0;
    awake += e->EnableEnemy ? 1 : 0;  // within waking range, moving and animated
  }
  state.counters["frame_p50_ms"] = percentile(frames, 0.5);
  state.counters["frame_p99_ms"] = percentile(frames, 0.99);
  state.counters["aiming_mean"] = aimingSum / static_cast<double>(frames.size());
  state.counters["alerted"] = alerted;
  state.counters["awake"] = awake;
  state.counters["hits_on_player"] = hits;
}

void BM_EnemiesFighting(benchmark::State& state) {
  Arena arena(static_cast<int>(state.range(0)), state.range(1) != 0);
  double whole = 0, own = 0;
  for (int i = 0; i < kWarmUp; ++i)
    arena.frame(whole, own);
  std::vector<double> frames, enemies;
  double aimingSum = 0;
  for (auto _ : state) {
    arena.frame(whole, own);
    frames.push_back(whole);
    enemies.push_back(own);
    aimingSum += aiming(arena.enemies);
  }
  report(state, frames, aimingSum, arena.enemies);
  state.counters["enemies_p50_ms"] = percentile(enemies, 0.5);
  state.counters["enemies_p99_ms"] = percentile(enemies, 0.99);
}
BENCHMARK(BM_EnemiesFighting)
    ->ArgNames({"enemies", "drawn"})
    ->ArgsProduct({kCounts, {0, 1}})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

// Level 10 as the program runs it headless, without the window, the web and the hosts.
struct Level10 {
  Project project = Project::load(ZF_SOURCE_ROOT "/content");
  Engine engine;
  World& world = engine.world();
  MemoryPreferenceStore prefs;
  InputSystem input;
  std::unique_ptr<SceneManager> scenes;
  std::unique_ptr<BulletPhysicsServer> physics;
  std::unique_ptr<DetourNavServer> nav;
  std::unique_ptr<AnimationSystem> animation;
  RenderSystem render;
  RecordingAudio audio;
  std::vector<AIController*> enemies;

  Level10(int count, bool drawn) {
    Log::setLevel(LogLevel::Error);
    engine.setProject(project);
    engine.setPrefs(prefs);
    engine.setInput(input);
    scenes = std::make_unique<SceneManager>(world, project);
    physics = std::make_unique<BulletPhysicsServer>(world);
    nav = std::make_unique<DetourNavServer>(world, NavSettings::read(project.navigation));
    animation = std::make_unique<AnimationSystem>(world);
    scenes->addLoadedListener([this](Scene&) { nav->bake(); });
    engine.setRender(render);
    engine.setAudio(audio);
    world.setDrawing(drawn);
    scenes->loadNow(project.buildList.at(10));

    // The level's enemies (the ones past N put away) and copies of them.
    SceneObject* group = world.find("/Enemies");
    std::vector<SceneObject*> own;
    for (Transform* t : group->transform().children())
      own.push_back(&t->object());
    const std::size_t n = static_cast<std::size_t>(count);
    for (std::size_t i = n; i < own.size(); ++i)
      own[i]->setActive(false);
    for (std::size_t i = own.size(); i < n; ++i) {
      SceneObject& copy = instantiate(*own[i % own.size()], &group->transform());
      copy.name = "Enemy" + std::to_string(i);
      own.push_back(&copy);
    }
    const Vec3 centre = world.find("/Player")->transform().position();
    for (int i = 0; i < count; ++i) {
      SceneObject& o = *own[static_cast<std::size_t>(i)];
      if (!o.getComponent<NavMeshAgent>()->warp(ringPlace(centre, i, count)))
        throw std::runtime_error(o.name + " is off the navigation mesh");
      enemies.push_back(o.getComponent<AIController>());
    }
    world.tick(kFrame);
    world.find("/Player")->getComponent<PlayerHealthManager>()->TestMode = true;
    for (AIController* e : enemies) {
      e->action = true;
      e->bullets = 1e9f;
    }
  }
};

void BM_EnemiesFightingInLevel10(benchmark::State& state) {
  Level10 level(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (int i = 0; i < kWarmUp; ++i)
    level.world.tick(kFrame);
  std::vector<double> frames;
  double aimingSum = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    level.world.tick(kFrame);
    frames.push_back(ms(Clock::now() - t0));
    aimingSum += aiming(level.enemies);
  }
  report(state, frames, aimingSum, level.enemies);
}
BENCHMARK(BM_EnemiesFightingInLevel10)
    ->ArgNames({"enemies", "drawn"})
    ->ArgsProduct({kCounts, {0, 1}})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zf

BENCHMARK_MAIN();
