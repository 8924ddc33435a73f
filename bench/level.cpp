// Reading a real level: level 10 of the content (about 1,500 objects, most from templates),
// objects built with their components and callbacks, without the navigation bake (cached on
// disk, see platform/detour/NavCache.h). Template files are parsed once per launch, as in the
// game; the first load of a run pays for them. Run on one core: taskset -c 0
// build/bench/bench_level
#include <benchmark/benchmark.h>

#include "core/engine/Engine.h"
#include "core/log/Log.h"
#include "core/scene/Assets.h"
#include "core/scene/Project.h"
#include "core/scene/SceneFile.h"
#include "platform/bullet/BulletPhysicsServer.h"

namespace zf {
namespace {

// state.range(0): 1 to parse the template files anew each time (a launch's first load).
void LoadLevel10(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  Log::setLevel(LogLevel::Error);
  const Project project = Project::load(ZF_SOURCE_ROOT "/content");
  const std::string name = project.buildList.at(10);
  Engine engine;
  engine.setProject(project);
  World& world = engine.world();
  BulletPhysicsServer physics(world);
  std::size_t objects = 0;
  for (auto _ : state) {
    Scene& scene = world.createScene(name, 10);
    world.setActiveScene(scene);
    SceneFile::load(world, scene, project.scenePath(name), project);
    state.PauseTiming();
    objects = world.objectCount();
    world.unloadScene(scene);
    world.tick(1.0 / 60);
    if (cold) SceneFile::clearTemplateCache(world);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(LoadLevel10)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zf

BENCHMARK_MAIN();
