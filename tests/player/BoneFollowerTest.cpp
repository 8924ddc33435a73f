#include <gtest/gtest.h>

#include "core/math/Math.h"
#include "core/render/RenderSystem.h"
#include "player/BoneFollower.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

class DrawingRender : public RenderSystem {
 public:
  bool draws() const override { return true; }
};

// A piece in an outfit group under a moving, turned character follows a bone of it with its
// offsets, every frame the world is drawn; a headless world leaves it where it is.
class BoneFollowerTest : public test::TestWorld {
 protected:
  Transform& character = world.createObject("Character").transform();
  Transform& bone = world.createObject("Hand", &character).transform();
  Transform& outfit = world.createObject("Outfit", &character).transform();
  BoneFollower& follower = world.createObject("Glove", &outfit).addComponent<BoneFollower>();
  DrawingRender drawing;

  void SetUp() override {
    character.setPosition({2, 0, 1});
    character.setEulerAngles({0, 90, 0});
    outfit.setLocalPosition({0, 0.5f, 0});
    outfit.setLocalScale({1, 2, 1});
    bone.setLocalPosition({0.4f, 1.2f, 0});
    follower.bone = &bone;
    follower.offset = {0, 0, 0.1f};
    follower.rotationOffset = {0, 0, 90};
  }
  void TearDown() override { engine.setRender(headless.render); }

  void expectOnBone() {
    const Quat r = bone.rotation();
    const Vec3 want = bone.position() + r * follower.offset;
    const Vec3 at = follower.transform().position();
    EXPECT_NEAR(at.x, want.x, 1e-4f);
    EXPECT_NEAR(at.y, want.y, 1e-4f);
    EXPECT_NEAR(at.z, want.z, 1e-4f);
    EXPECT_NEAR(math::angle(follower.transform().rotation(), r * math::euler(0, 0, 90)), 0, 0.05f);
  }
};

TEST_F(BoneFollowerTest, FollowsItsBoneEveryDrawnFrame) {
  engine.setRender(drawing);
  frame();
  expectOnBone();
  character.setPosition({-3, 1, 4});
  bone.setLocalRotation(math::euler(40, 10, 0));
  frame();
  expectOnBone();
  follower.rotationOffset = {30, 0, 0};  // a changed offset is taken up
  frame();
  EXPECT_NEAR(math::angle(follower.transform().rotation(), bone.rotation() * math::euler(30, 0, 0)),
              0, 0.05f);
}

TEST_F(BoneFollowerTest, StaysPutInAWorldThatDoesNotDraw) {
  const Vec3 before = follower.transform().position();
  frame();
  character.setPosition({-3, 1, 4});
  frame();
  const Vec3 after = follower.transform().position();
  // Moved with its parents only.
  EXPECT_NEAR(math::distance(after, before + Vec3(-5, 1, 3)), 0, 1e-5f);
  engine.setRender(drawing);
  frame();
  expectOnBone();
}

}  // namespace
}  // namespace zf
