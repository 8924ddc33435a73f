/*
 * Checks which Animators the animation step advances, and that the step and its Animators can be
 * created and destroyed in either order. Progress is read as the normalised time of a one-second
 * state, so six frames of 1/60 s give 0.1.
 */
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "AnimTest.h"

namespace zf {
namespace {

const char* kController =
    R"({"layers": [{"name": "Base", "states": [{"name": "S", "length": 1}]}]})";

// Built on the plain world, so that each test decides when the animation system comes and goes.
class AnimationSystemTest : public test::TestWorld {
 protected:
  Animator& make(SceneObject& on) {
    Animator& a = on.addComponent<Animator>();
    a.controller.ptr = test::controllerFrom(kController);
    return a;
  }
  static float time(const Animator& a) { return a.getCurrentStateInfo(0).normalizedTime; }
};

TEST_F(AnimationSystemTest, AnimatorsMadeBeforeTheSystemAreFoundAtItsFirstStep) {
  Animator& early = make(world.createObject("Early"));
  // Made between the two Animators, so one has to be found afterwards and the other announced;
  // equal times show that neither missed a frame.
  auto system = std::make_unique<AnimationSystem>(world);
  Animator& late = make(world.createObject("Late"));
  frames(6);
  EXPECT_NEAR(time(early), 0.1f, 1e-5f);
  EXPECT_NEAR(time(late), 0.1f, 1e-5f);
}

TEST_F(AnimationSystemTest, OnlyAnimatorsOnActiveObjectsAdvance) {
  AnimationSystem system(world);
  SceneObject& parent = world.createObject("Parent");
  Animator& child = make(world.createObject("Child", &parent.transform()));
  parent.setActive(false);
  frames(6);
  EXPECT_EQ(time(child), 0);
  parent.setActive(true);
  frames(6);
  // 0.1 and not 0.2: the time spent inactive is not made up.
  EXPECT_NEAR(time(child), 0.1f, 1e-5f);
}

TEST_F(AnimationSystemTest, TheSystemAndItsAnimatorsMayGoInEitherOrder) {
  auto system = std::make_unique<AnimationSystem>(world);
  SceneObject& a = world.createObject("A");
  make(a);
  make(world.createObject("B"));
  frame();
  world.destroy(a);
  frame();  // A's animator is freed while the system runs
  // Kept only to compare addresses; it must not be dereferenced after the reset.
  const FrameSystem* gone = system.get();
  system.reset();
  EXPECT_EQ(std::count(world.systems().begin(), world.systems().end(), gone), 0);
  EXPECT_EQ(world.backends().animation, nullptr);
  frame();  // B's animator outlives the system
}

}  // namespace
}  // namespace zf
