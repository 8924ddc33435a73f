// The animation step: 60 characters of the character controller, each posing its skeleton and
// pinning both hands by IK, for one frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/anim/AnimationSystem.h"
#include "core/anim/Animator.h"
#include "core/engine/Engine.h"
#include "core/math/Math.h"
#include "core/object/Reflection.h"
#include "core/object/World.h"
#include "core/scene/Assets.h"

namespace zf {
namespace {

const std::filesystem::path kContent = std::filesystem::path(ZF_SOURCE_ROOT) / "content";

// Holds the rifle: both hands on grip points, the right elbow out, as the hand IK of the
// player does (its points in the body's own axes, placed once per pass).
class RifleGrip : public Behaviour {
  ZF_COMPONENT(RifleGrip, Behaviour)
 public:
  Vec3 left{0.02f, 1.32f, 0.5f}, right{0.12f, 1.33f, 0.25f}, elbow{0.5f, 1.1f, 0};
  Quat leftRotation = math::euler(-80, 20, 0), rightRotation = math::euler(-70, -10, 90);
  void onIK(int) override {
    Animator* a = getComponent<Animator>();
    const Vec3 at = transform().position();
    const Quat turn = transform().rotation();
    a->setIKHintPosition(AvatarIKHint::RightElbow, at + turn * elbow);
    a->setIKHintPositionWeight(AvatarIKHint::RightElbow, 1);
    a->setIKPosition(AvatarIKGoal::LeftHand, at + turn * left);
    a->setIKRotation(AvatarIKGoal::LeftHand, turn * leftRotation);
    a->setIKPosition(AvatarIKGoal::RightHand, at + turn * right);
    a->setIKRotation(AvatarIKGoal::RightHand, turn * rightRotation);
    for (AvatarIKGoal goal : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
      a->setIKPositionWeight(goal, 1);
      a->setIKRotationWeight(goal, 1);
    }
  }
};

ZF_REGISTER(RifleGrip) {}

Vec3 vec(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? Vec3(0)
                       : Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

// The template's tree of objects; its components are the scene loader's business.
SceneObject& build(World& world, const nlohmann::json& j, Transform* parent) {
  SceneObject& o = world.createObject(j.value("name", "Object"), parent);
  o.transform().setLocalPosition(vec(j, "position"));
  o.transform().setLocalRotation(math::euler(vec(j, "rotation")));
  for (const auto& c : j.value("children", nlohmann::json::array()))
    build(world, c, &o.transform());
  return o;
}

void Animators60(benchmark::State& state) {
  std::ifstream in(kContent / "templates" / "Character.json");
  const nlohmann::json characterTemplate = nlohmann::json::parse(in);

  Engine engine;
  engine.assets().setContentRoot(kContent.string());
  World& world = engine.world();
  AnimationSystem animation(world);
  for (int i = 0; i < 60; ++i) {
    SceneObject& body = build(world, characterTemplate, nullptr);
    body.transform().setPosition({static_cast<float>(i % 8) * 2, 0, static_cast<float>(i / 8) * 2});
    body.transform().setRotation(math::euler(0, static_cast<float>(i) * 37, 0));
    Animator& a = body.addComponent<Animator>();
    a.controller = Asset<AnimatorController>("Character", engine.assets());
    body.addComponent<RifleGrip>();
    // Walking, running and sprinting with a rifle up: every layer has work.
    a.setFloat("Speed", static_cast<float>(i % 5) * 0.5f);
    a.setInteger("Weapon", 2);
    a.setBool("Aim", i % 2 == 0);
    a.setLayerWeight(2, 1);
  }
  for (int i = 0; i < 120; ++i)
    world.tick(1.0 / 60);  // blends settled

  for (auto _ : state)
    animation.animate(1.0f / 60);
}
BENCHMARK(Animators60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zf

BENCHMARK_MAIN();
