// The lift onto low obstacles: a body at the origin facing +z whose animator axes and "Grounded"
// the test sets, a probe 0.3 up and r × input ahead, and a box in its path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "player/SlopeController.h"
#include "support/game/PlayerWorld.h"

namespace zf::test {
namespace {

// The body has a rigid body, a capsule and the SlopeController but no movement behaviour, so a
// sideways or forward velocity in these tests comes from the lift.
class SlopeControllerTest : public PlayerWorld {
 protected:
  SceneObject* body = nullptr;
  Animator* anim = nullptr;
  Rigidbody* rb = nullptr;
  SlopeController* slope = nullptr;

  void SetUp() override {
    // The tag keeps the floor itself from counting as an obstacle to be lifted onto.
    ground().object().tag = "Ground";
    world.hold();
    body = &world.createObject("Player");
    body->tag = "Player";
    body->setLayer(kPlayerLayer);
    anim = &body->addComponent<Animator>();
    anim->controller = Asset<AnimatorController>("Character", engine.assets());
    rb = &body->addComponent<Rigidbody>();
    rb->setConstraints(RigidbodyConstraints::FreezeRotation);
    auto& capsule = body->addComponent<CapsuleCollider>();
    capsule.setCenter({0, 0.9f, 0});
    capsule.setRadius(0.35f);
    capsule.setHeight(1.8f);
    slope = &body->addComponent<SlopeController>();
    world.release();
    // Lets the body come to rest on the ground before a test sets any input.
    step(10);
  }
};

TEST_F(SlopeControllerTest, FindsItsBodyAndAnimatorOnCreation) {
  EXPECT_EQ(slope->rig.get(), rb);
  EXPECT_EQ(slope->anim.get(), anim);
}

TEST_F(SlopeControllerTest, LiftsOntoAnUntaggedLowBoxOnlyWhileGroundedAndMoving) {
  struct Case {
    const char* what;
    std::string tag;
    int layer;
    float h, v;
    bool grounded;
    bool lifted;
  };
  // The first row is the only one that lifts; each of the others changes one condition, which
  // alone must be enough to prevent it.
  const Case cases[] = {
      {"an untagged box ahead", "", 0, 0, 1, true, true},
      {"a box tagged Ground", "Ground", 0, 0, 1, true, false},
      {"a box tagged Player", "Player", 0, 0, 1, true, false},
      {"no input", "", 0, 0, 0, true, false},
      {"input of exactly 0.1 after the factor", "", 0, 0.1f, 0.1f, true, false},
      {"in the air", "", 0, 0, 1, false, false},
      {"a box on Ignore Raycast", "", 2, 0, 1, true, false},
      {"a box on the player's layer", "", 8, 0, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A lifted row leaves the body moved and moving, so every row starts again from rest at the
    // origin.
    rb->setPosition({0, 0, 0});
    rb->setVelocity({0, 0, 0});
    // 0.2 high, from z = 0.4 to 1.4: the probe at z = 0.5 meets its top.
    BoxCollider& b = box("Step", {0, 0.1f, 0.9f}, {2, 0.2f, 1});
    b.object().tag = c.tag;
    b.object().setLayer(c.layer);
    anim->setFloat("H", c.h);
    anim->setFloat("V", c.v);
    anim->setBool("Grounded", c.grounded);
    step();
    const Vec3 at = body->transform().position();
    if (c.lifted) {
      // The velocity is upPower times the way from the body to the point the probe hit. From the
      // origin that is upPower × (0, 0.2, 0.5), more forward than up.
      const Vec3 expected = slope->upPower * (Vec3{0, 0.2f, 0.5f} - at);
      EXPECT_NEAR(rb->velocity().y, expected.y, 1e-3f);
      EXPECT_NEAR(rb->velocity().z, expected.z, 1e-3f);
    } else {
      EXPECT_NEAR(rb->velocity().z, 0, 1e-3f);
      // Only bounded, since contact with the ground may leave a little vertical speed.
      EXPECT_LT(rb->velocity().y, 0.5f);
    }
    // The step after the removal makes sure the next row's probe meets its own box only.
    world.destroy(b.object());
    step();
  }
}

TEST_F(SlopeControllerTest, SidewaysInputProbesToTheSide) {
  // Spans x = 0.4 to 1.4 with its top at 0.2, the forward case turned to the right.
  box("Step", {0.9f, 0.1f, 0}, {1, 0.2f, 2});
  anim->setFloat("H", 1);
  anim->setFloat("V", 0);
  step();
  EXPECT_GT(rb->velocity().x, 4);
  EXPECT_GT(rb->velocity().y, 1);
}

TEST_F(SlopeControllerTest, TheLiftCarriesTheBodyUpOntoTheBox) {
  box("Step", {0, 0.1f, 2.9f}, {2, 0.2f, 5});  // from z = 0.4 to 5.4
  anim->setFloat("V", 1);
  // The peak is kept because the body's height at the last step need not be its greatest.
  float highest = 0;
  for (int i = 0; i < 25; ++i) {
    step();
    highest = std::max(highest, body->transform().position().y);
  }
  EXPECT_GT(highest, 0.19f) << "up to the box's top";
  EXPECT_GT(body->transform().position().z, 0.5f) << "and onto it";
}

}  // namespace
}  // namespace zf::test
