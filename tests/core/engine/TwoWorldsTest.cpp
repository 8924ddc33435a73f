// Two engines in one process share nothing: what one world sets (layers, the screen, the
// particles' stream, the content root and its assets...) the other never sees, and each starts
// as a fresh one would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/audio/AudioSource.h"
#include "core/physics/BoxCollider.h"
#include "core/physics/Rigidbody.h"
#include "core/render/Camera.h"
#include "core/render/ParticleSystem.h"
#include "core/scene/SceneFile.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace zf::test {
namespace {

class TwoWorldsTest : public ::testing::Test {
 protected:
  LogCapture log;
  HeadlessEngine a{{.physics = true}};
  HeadlessEngine b{{.physics = true}};

  static BoxCollider& box(World& world, const char* name, Vec3 at, Vec3 size, int layer) {
    SceneObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.setLayer(layer);
    auto& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    return c;
  }
  // A crate on layer 8 dropped on a floor on layer 9, 50 physics steps: where it ends.
  static float dropCrate(World& world) {
    box(world, "Floor", {0, -0.5f, 0}, {10, 1, 10}, 9);
    SceneObject& crate = box(world, "Crate", {0, 1, 0}, {1, 1, 1}, 8).object();
    crate.addComponent<Rigidbody>();
    for (int i = 0; i < 50; ++i)
      world.tick(0.02);
    return crate.transform().position().y;
  }
};

TEST_F(TwoWorldsTest, LayersAreEachEnginesOwn) {
  a.engine.physics().layers().setName(10, "Ignore Shot");
  a.engine.physics().layers().setCollision(8, 9, false);
  EXPECT_EQ(a.engine.physics().nameToLayer("Ignore Shot"), 10);
  EXPECT_EQ(b.engine.physics().nameToLayer("Ignore Shot"), -1);
  EXPECT_TRUE(b.engine.physics().layers().collides(8, 9));
  EXPECT_LT(dropCrate(a.world()), -1) << "falls through in the world that keeps them apart";
  EXPECT_GT(dropCrate(b.world()), 0.4f) << "rests on the floor in the other";
}

TEST_F(TwoWorldsTest, EachHasItsOwnScreen) {
  a.engine.render().setScreenSize(1920, 1080);
  EXPECT_EQ(b.engine.render().screenWidth(), 1280);
  EXPECT_EQ(b.engine.render().screenHeight(), 720);
  // A camera straight ahead puts a point at its own screen's centre.
  for (HeadlessEngine* h : {&a, &b}) {
    Camera& camera = h->world().createObject("Camera").addComponent<Camera>();
    const Vec3 centre = camera.worldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, static_cast<float>(h->engine.render().screenWidth()) / 2, 1e-3f);
    EXPECT_NEAR(centre.y, static_cast<float>(h->engine.render().screenHeight()) / 2, 1e-3f);
  }
}

TEST_F(TwoWorldsTest, ParticleStreamsRunApart) {
  auto emit = [](HeadlessEngine& h) {
    auto& p = h.world().createObject("Sparks").addComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.emit(4);
    std::vector<Vec3> velocities;
    for (const Particle& particle : p.particles())
      velocities.push_back(particle.velocity);
    return velocities;
  };
  const auto first = emit(a);
  emit(a);  // a's stream moves on; b's has not started
  EXPECT_EQ(emit(b), first);
}

TEST_F(TwoWorldsTest, EachReadsAssetsFromItsOwnContent) {
  // Two content folders, each with a "beep" of its own length; "only" is in the first alone.
  TempDir rootA("zf-two-a"), rootB("zf-two-b");
  for (auto [dir, clips] :
       {std::pair{&rootA, R"({"beep": {"wave": "square", "frequency": 1000, "duration": 0.02},
                              "only": {"wave": "sine", "frequency": 440, "duration": 0.01}})"},
        std::pair{&rootB,
                  R"({"beep": {"wave": "square", "frequency": 1000, "duration": 0.04}})"}}) {
    std::filesystem::create_directories(*dir / "assets");
    std::ofstream(*dir / "assets/clips.json") << clips;
  }
  Project projectA, projectB;
  projectA.root = rootA.str();
  projectB.root = rootB.str();
  a.engine.setProject(projectA);
  b.engine.setProject(projectB);
  EXPECT_EQ(a.engine.assets().contentRoot(), rootA.str());
  EXPECT_EQ(b.engine.assets().contentRoot(), rootB.str());

  EXPECT_EQ(a.engine.assets().get<AudioClip>("beep")->sampleCount(), 441);
  EXPECT_EQ(b.engine.assets().get<AudioClip>("beep")->sampleCount(), 882);
  EXPECT_TRUE(a.engine.assets().has<AudioClip>("only"));
  EXPECT_FALSE(b.engine.assets().has<AudioClip>("only"));
  // An asset made in code under a name stays in its own engine.
  a.engine.assets().add<AudioClip>(
      "made", std::make_shared<AudioClip>("made", 22050, std::vector<float>(10, 0.1f)));
  EXPECT_FALSE(b.engine.assets().has<AudioClip>("made"));
  // Each engine's scene fields resolve in its own library.
  const Json scene = Json::parse(
      R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "clip": "beep"}]}]})");
  for (auto [h, samples] : {std::pair{&a, 441}, std::pair{&b, 882}}) {
    SceneFile::build(h->world(), scene, "two.json", h->engine.project());
    const auto* source = h->world().find("/Speaker")->getComponent<AudioSource>();
    ASSERT_NE(source->clip().get(), nullptr);
    EXPECT_EQ(source->clip()->sampleCount(), samples);
  }
}

TEST_F(TwoWorldsTest, EnabledListsTemplatesAndColliderIdsAreEachWorldsOwn) {
  // Cameras, lights, renderers... are listed by their own world only.
  Camera& camera = a.world().createObject("Camera").addComponent<Camera>();
  EXPECT_EQ(a.engine.render().cameras(), std::vector<Camera*>{&camera});
  EXPECT_TRUE(b.engine.render().cameras().empty());
  // Collider ids count from 1 in each world, in creation order.
  const std::uint32_t first = box(b.world(), "B1", {}, {1, 1, 1}, 0).id();
  EXPECT_EQ(box(a.world(), "A1", {}, {1, 1, 1}, 0).id(), first);
  EXPECT_EQ(box(b.world(), "B2", {}, {1, 1, 1}, 0).id(), first + 1);
  // A world reads a template file once; another reads it afresh.
  TempDir root("zf-two-templates");
  std::filesystem::create_directories(root / "templates");
  Project project;
  project.root = root.str();
  std::ofstream(root / "templates/Crate.json") << R"({"name": "Old"})";
  EXPECT_EQ(SceneFile::instantiateTemplate(a.world(), "Crate", project).name, "Old");
  std::ofstream(root / "templates/Crate.json") << R"({"name": "New"})";
  EXPECT_EQ(SceneFile::instantiateTemplate(a.world(), "Crate", project).name, "Old");
  EXPECT_EQ(SceneFile::instantiateTemplate(b.world(), "Crate", project).name, "New");
  SceneFile::clearTemplateCache(a.world());
  EXPECT_EQ(SceneFile::instantiateTemplate(a.world(), "Crate", project).name, "New");
}

}  // namespace
}  // namespace zf::test
