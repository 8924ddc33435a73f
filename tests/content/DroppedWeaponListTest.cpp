// The real player in level 1 drops the rifle it carries from the chest holster: the rifle falls
// from rest at the player's feet and gets no pick-up button until the player has stepped away
// and come back.
#include <gtest/gtest.h>

#include "ContentLevel.h"
#include "weapons/InteractiveWeapon.h"
#include "weapons/ShootBehaviour.h"

namespace zf {
namespace {

TEST(DroppedWeaponListTest, ADroppedRifleIsListedOnlyAfterThePlayerStepsAway) {
  test::ContentLevel level({.physics = true, .animation = true});
  ASSERT_EQ(level.load(1), "");
  World& world = level.world;
  auto tick = [&](int n) {
    for (int i = 0; i < n; ++i)
      world.tick(1.0 / 60);
  };
  world.find("/Enemies")->setActive(false);
  tick(5);
  SceneObject* player = world.find("/Player");
  auto* rifle = world.find("/Weapons/Rifle")->getComponent<InteractiveWeapon>();
  ASSERT_TRUE(player && rifle);
  rifle->OnClick();
  tick(10);
  auto* shooter = player->getComponent<ShootBehaviour>();
  ASSERT_EQ(shooter->activeWeapon, 2);
  shooter->dropWeapon();
  float farthest = 0;  // from the player, while it falls and settles
  for (int i = 0; i < 120; ++i) {
    tick(1);
    EXPECT_FALSE(rifle->button) << "listed again " << i << " frames after the drop";
    farthest = std::max(
        farthest, math::distance(rifle->transform().position(), player->transform().position()));
  }
  EXPECT_LT(math::distance(rifle->transform().position(), player->transform().position()), 2)
      << "it fell at the player's feet";
  EXPECT_GT(farthest, 2) << "out of reach at the top of its fall, the case that relisted it";

  player->transform().setPosition({0, 0, -4});
  tick(3);
  EXPECT_FALSE(rifle->button);
  player->transform().setPosition({0, 0, 0});
  tick(3);
  EXPECT_TRUE(rifle->button) << "back in reach after stepping away";
}

}  // namespace
}  // namespace zf
