// Frame dispatch, component lookup, routine resumption and world transforms of the engine core.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "core/engine/Engine.h"
#include "core/log/Log.h"
#include "core/object/Reflection.h"
#include "core/object/World.h"
#include "player/BoneFollower.h"

namespace zf {
namespace {

class TickA : public Behaviour {
  ZF_COMPONENT(TickA, Behaviour)
 public:
  int n = 0;
  void onUpdate() override { ++n; }
};
class TickB : public TickA {
  ZF_COMPONENT(TickB, TickA)
};
class TickC : public TickA {
  ZF_COMPONENT(TickC, TickA)
};
class Filler : public Component {
  ZF_COMPONENT(Filler, Component)
};
class Looper : public Behaviour {
  ZF_COMPONENT(Looper, Behaviour)
 public:
  Routine EveryFrame() {
    for (;;)
      co_await nextFrame();
  }
  Routine Idle() { co_await seconds(1e9); }
};

// One frame of 10,000 objects with 3 behaviours each; reported per callback (each behaviour
// gets onFixedUpdate, onUpdate, onLateUpdate and onGui: four callbacks a frame).
void FrameDispatch10k(benchmark::State& state) {
  Engine engine;
  World& world = engine.world();
  for (int i = 0; i < 10000; ++i) {
    auto& o = world.createObject("o");
    o.addComponent<TickA>();
    o.addComponent<TickB>();
    o.addComponent<TickC>();
  }
  world.tick(0.02);
  for (auto _ : state)
    world.tick(0.02);
  state.SetItemsProcessed(state.iterations() * 30000 * 4);  // callbacks: ns each = 1e9 / rate
}
BENCHMARK(FrameDispatch10k)->Unit(benchmark::kMillisecond);

// getComponent<T> on an object with 8 components, the wanted one last.
void GetComponentOf8(benchmark::State& state) {
  Engine engine;
  World& world = engine.world();
  auto& o = world.createObject("o");
  for (int i = 0; i < 6; ++i)
    o.addComponent<Filler>();
  o.addComponent<TickC>();
  for (auto _ : state)
    benchmark::DoNotOptimize(o.getComponent<TickC>());
}
BENCHMARK(GetComponentOf8);

// Resuming routines that wait a frame each; per resume.
void RoutineResume(benchmark::State& state) {
  Engine engine;
  World& world = engine.world();
  auto& l = world.createObject("l").addComponent<Looper>();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i)
    l.startRoutine(l.EveryFrame());
  world.tick(0.02);
  for (auto _ : state)
    world.tick(0.02);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(RoutineResume)->Arg(10000);

// A frame with no behaviours and N routines waiting far in the future: the cost must not grow with
// N.
void IdleRoutinesFrame(benchmark::State& state) {
  Engine engine;
  World& world = engine.world();
  auto& l = world.createObject("l").addComponent<Looper>();
  for (int i = 0; i < state.range(0); ++i)
    l.startRoutine(l.Idle());
  world.tick(0.02);
  for (auto _ : state)
    world.tick(0.02);
}
BENCHMARK(IdleRoutinesFrame)->Arg(0)->Arg(100000);

// Reading the world position of an unchanged transform 8 levels below its root.
void WorldPositionDepth8(benchmark::State& state) {
  Engine engine;
  World& world = engine.world();
  Transform* t = nullptr;
  for (int i = 0; i < 8; ++i) {
    t = &world.createObject("level", t).transform();
    t->setLocalPosition({0.1f, 0.5f, 0.2f});
    t->setLocalRotation(math::euler(5, 10 * static_cast<float>(i), 0));
    t->setLocalScale(Vec3(1.01f));
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(t->position());
}
BENCHMARK(WorldPositionDepth8);

// One character's frame of outfit pieces: the animation has moved the bones (every bone's local
// rotation written), then ten bone followers put their pieces on them. Only the followers are
// timed, over 16 characters at once (so the clock's own cost spreads), reported per character.
struct Dressed {
  std::vector<Transform*> bones;
  std::vector<BoneFollower*> followers;

  Dressed(World& world, Vec3 at) {
    Transform& root = world.createObject("Character").transform();
    root.setPosition(at);
    auto bone = [&](const char* name, Transform& parent, Vec3 p) -> Transform& {
      Transform& b = world.createObject(name, &parent).transform();
      b.setLocalPosition(p);
      bones.push_back(&b);
      return b;
    };
    // A humanoid's chains: hips to head, both arms from the chest, both legs from the hips.
    Transform& hips = bone("Hips", root, {0, 1, 0});
    Transform& spine = bone("Spine", hips, {0, 0.1f, 0});
    Transform& chest = bone("Chest", bone("Spine1", spine, {0, 0.15f, 0}), {0, 0.15f, 0});
    Transform& head = bone("Head", bone("Neck", chest, {0, 0.2f, 0}), {0, 0.1f, 0});
    std::array<Transform*, 2> upperArm{}, hand{}, upperLeg{}, foot{};
    for (int side = 0; side < 2; ++side) {
      const float x = side ? 0.2f : -0.2f;
      upperArm[side] = &bone("UpperArm", bone("Shoulder", chest, {x * 0.5f, 0.15f, 0}), {x, 0, 0});
      hand[side] = &bone("Hand", bone("ForeArm", *upperArm[side], {x, 0, 0}), {x, 0, 0});
      upperLeg[side] = &bone("UpLeg", hips, {x * 0.5f, -0.05f, 0});
      foot[side] = &bone("Foot", bone("Leg", *upperLeg[side], {0, -0.45f, 0}), {0, -0.45f, 0});
    }
    const std::array<Transform*, 10> followed{&head,       &chest,      hand[0], hand[1],
                                              upperArm[0], upperArm[1], foot[0], foot[1],
                                              upperLeg[0], upperLeg[1]};
    Transform& outfit = world.createObject("Outfit", &root).transform();
    for (Transform* b : followed) {
      auto& f = world.createObject("Piece", &outfit).addComponent<BoneFollower>();
      f.bone = b;
      f.offset = {0, 0.05f, 0.02f};
      f.rotationOffset = {0, 90, 0};
      followers.push_back(&f);
    }
  }
};

void TenBoneFollowers(benchmark::State& state) {
  constexpr int kCharacters = 16;
  Engine engine;
  World& world = engine.world();
  std::vector<std::unique_ptr<Dressed>> characters;
  for (int c = 0; c < kCharacters; ++c)
    characters.push_back(std::make_unique<Dressed>(world, Vec3(2.0f * c, 0, 5)));
  world.tick(0.02);
  using Clock = std::chrono::steady_clock;
  float a = 0;
  for (auto _ : state) {
    a += 0.5f;
    for (auto& c : characters)
      for (Transform* b : c->bones)
        b->setLocalRotation(math::euler(a, 0.5f * a, 0));
    const auto t0 = Clock::now();
    for (auto& c : characters)
      for (BoneFollower* f : c->followers)
        f->onLateUpdate();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count() / kCharacters);
  }
  benchmark::DoNotOptimize(characters.back()->followers.back()->transform().position());
}
BENCHMARK(TenBoneFollowers)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zf

BENCHMARK_MAIN();
