// Loading scene files and cloning templates.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "core/engine/Engine.h"
#include "core/log/Log.h"
#include "core/object/Reflection.h"
#include "core/scene/Instantiate.h"
#include "core/scene/Project.h"
#include "core/scene/SceneFile.h"

namespace zf {
namespace {

// The three components cover different kinds of field: numbers, a vector and an object reference
// here, text in Label, a list in Marker.
class Spinner : public Behaviour {
  ZF_COMPONENT(Spinner, Behaviour)
 public:
  float speed = 1;
  Vec3 axis{0, 1, 0};
  Ref<SceneObject> target;
};
class Label : public Behaviour {
  ZF_COMPONENT(Label, Behaviour)
 public:
  std::string text;
  int size = 12;
};
class Marker : public Behaviour {
  ZF_COMPONENT(Marker, Behaviour)
 public:
  std::vector<int> ids;
};

}  // namespace

// The registered names have to match the keys that objectJson writes for each component.
ZF_REGISTER(Spinner) {
  r.field("speed", &Spinner::speed).field("axis", &Spinner::axis).field("target", &Spinner::target);
}
ZF_REGISTER(Label) {
  r.field("text", &Label::text).field("size", &Label::size);
}
ZF_REGISTER(Marker) {
  r.field("ids", &Marker::ids);
}

namespace {

Json objectJson(int i) {
  // Positions fill rows of 17, so i = 20 gives (3, 0, 1). Every Spinner targets "/O0", so the
  // scene needs a root of that name.
  Json o{{"name", "O" + std::to_string(i)},
         {"position", {i % 17, 0, i / 17}},
         {"components",
          {{{"type", "Spinner"}, {"speed", 2.5}, {"axis", {0, 0, 1}}, {"target", "/O0"}},
           {{"type", "Label"}, {"text", "hello"}, {"size", 14}},
           {{"type", "Marker"}, {"ids", {1, 2, 3}}}}}};
  return o;
}

// 2,000 objects with 3 components each: 100 roots of 20 (a root and 19 children).
void LoadScene2000(benchmark::State& state) {
  Json doc{{"objects", Json::array()}};
  int n = 0;
  // Numbering runs through the whole tree: root r is object 20r and its children are 20r + 1 to
  // 20r + 19, ending at 1999.
  for (int r = 0; r < 100; ++r) {
    Json root = objectJson(n++);
    root["children"] = Json::array();
    for (int c = 0; c < 19; ++c)
      root["children"].push_back(objectJson(n++));
    doc["objects"].push_back(root);
  }
  doc["objects"][0]["name"] = "O0";
  Project project;
  Engine engine;
  World& world = engine.world();
  // The document is assembled once before the loop, so the timing covers building objects from it
  // and not making the JSON.
  for (auto _ : state) {
    auto roots = SceneFile::build(world, doc, "bench.json", project);
    benchmark::DoNotOptimize(roots.data());
    // Without the untimed discard, each pass would add another 2,000 objects to the same world.
    state.PauseTiming();
    for (SceneObject* r : roots)
      world.discard(*r);
    state.ResumeTiming();
  }
}
BENCHMARK(LoadScene2000)->Unit(benchmark::kMillisecond);

// Cloning a 20-object tree with 3 components on each object.
void Instantiate20(benchmark::State& state) {
  Engine engine;
  World& world = engine.world();
  Project project;
  Json root = objectJson(0);
  root["name"] = "O0";
  root["children"] = Json::array();
  for (int c = 1; c < 20; ++c)
    root["children"].push_back(objectJson(c));
  // {root} makes a one-element array, hence the [0]. The original stays for the whole run; only
  // its copies are discarded.
  SceneObject& original = *SceneFile::build(world, Json{{"objects", {root}}}, "t.json", project)[0];
  for (auto _ : state) {
    SceneObject& copy = instantiate(original);
    benchmark::DoNotOptimize(&copy);
    state.PauseTiming();
    world.discard(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(Instantiate20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zf

BENCHMARK_MAIN();
