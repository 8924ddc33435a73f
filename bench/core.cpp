// Frame dispatch, component lookup and routine resumption of the engine core.
#include <benchmark/benchmark.h>

#include "core/engine/Engine.h"
#include "core/log/Log.h"
#include "core/object/Reflection.h"
#include "core/object/World.h"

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

}  // namespace
}  // namespace zf

BENCHMARK_MAIN();
