// An enemy's first tick, waking, sight and hearing, pursuit memory, the speed it wants by
// situation, the look-around, partial paths, random destinations and link jumps.
#include <glm/gtx/norm.hpp>

#include "EnemyWorld.h"
#include "core/anim/AimIK.h"
#include "core/anim/LookAtIK.h"
#include "core/audio/AudioSource.h"
#include "core/scene/ObjectPath.h"

namespace zf::test {
namespace {

// Distance over the ground only, as the points compared can differ a little in height from the
// mesh.
float flat(Vec3 a, Vec3 b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// Unlike the other fixtures this one does not bake, so a test can add its own boxes first and must
// call bake() itself.
class PerceptionTest : public EnemyWorld {};

TEST_F(PerceptionTest, TheFirstTickSetsUpADormantEnemy) {
  bake();
  // The two stand 76 units apart, outside the 70 at which an enemy wakes.
  makePlayer({0, 0, -38});
  const Vec3 spawn{0, 0, 38};
  AIController& e = enemy(spawn);
  EXPECT_FLOAT_EQ(e.HEALTH, 50);
  ASSERT_TRUE(e.anim && e.Ai && e.rig && e.head && e.AimIk && e.lookAt && e.audio);
  EXPECT_EQ(&e.lookAt->object(), &e.object()) << "the look-at solver is added to the enemy";
  EXPECT_FALSE(e.AimIk->enabled());
  EXPECT_FALSE(e.lookAt->enabled());
  // The agent neither turns the enemy nor carries it over links, because the enemy's own steps do
  // both; left on, the two would work against each other.
  EXPECT_FALSE(e.Ai->updateRotation());
  EXPECT_FALSE(e.Ai->autoTraverseOffMeshLink());
  EXPECT_EQ(e.anim->getInteger("Weapon"), 2);
  EXPECT_FALSE(e.anim->enabled());
  EXPECT_EQ(e.audio->clip().name, "enemyNotify");
  EXPECT_EQ(e.transform().find("HUD Element Pivot")->localPosition(), Vec3(0, 0, 0));
  // The first destination is drawn within 20 units of the spawn point, with half a unit of slack.
  EXPECT_LE(flat(e.target, spawn), 20.5f);
  EXPECT_NEAR(e.target.y, 0, 0.3f) << "a point on the mesh";
  EXPECT_TRUE(e.tar && e.TarHead && e.tarAnimator) << "the player found";

  // 76 units away it neither moves nor animates.
  const Quat turned = e.transform().rotation();
  frames(120);
  EXPECT_FALSE(e.EnableEnemy);
  EXPECT_FALSE(e.anim->enabled());
  EXPECT_LT(flat(e.transform().position(), spawn), 1e-3f);
  EXPECT_LT(math::angle(e.transform().rotation(), turned), 1e-3f);
}

TEST_F(PerceptionTest, WakingWarningAndSoundFollowTheDistance) {
  bake();
  makePlayer({0, 0, -38});
  AIController& e = enemy({0, 0, 38});
  SceneObject& warning = world.createObject("Warning");
  warning.setActive(false);
  e.EnemyWaringMsg = &warning;
  auto at = [&](float d) {
    const Vec3 here = e.transform().position();
    // Measured from where the enemy stands now, so d is the exact distance in each row.
    player->transform().setPosition({here.x, here.y, here.z - d});
    // A trigger left over from an earlier row would read as a new one, so it is cleared before the
    // call under test.
    e.anim->resetTrigger("ChangeWeapon");
    e.DetectPlayer();
  };
  struct Case {
    float distance;
    bool trigger, enabled, warned;
  };
  // In order: each row starts from the state the row before left.
  const Case cases[] = {
      {80, false, false, false},                              // dormant
      {70, true, false, false},                               // woken, and dormant again at 70
      {69, false, true, false},                               // still inside: no second trigger
      {70.5f, false, false, false}, {60, true, true, false},  // a new entry
      {50, false, true, true},
  };
  // Entering counts from 70 inclusive but being enabled needs less than 70, so the row at 70
  // triggers and stays dormant. At 70.5 the enemy is outside again, which is why 60 triggers a
  // second time, while 69 right after 70 does not. The warning starts at 50.
  for (const Case& c : cases) {
    at(c.distance);
    EXPECT_EQ(e.anim->getBool("ChangeWeapon"), c.trigger) << c.distance;
    EXPECT_EQ(e.EnableEnemy, c.enabled) << c.distance;
    EXPECT_EQ(e.wTime > 0, c.warned) << c.distance;
  }
  EXPECT_TRUE(e.Ai->enabled() && e.anim->enabled()) << "on for good once woken";
  EXPECT_TRUE(e.audio->isPlaying());
  EXPECT_EQ(headless.audio.playsOf("enemyNotify").size(), 1u);
  // While the warning shows, coming closer does not play it again; it hides one second after
  // the player left the 50-unit ring.
  at(40);
  EXPECT_TRUE(warning.activeSelf());
  EXPECT_EQ(headless.audio.playsOf("enemyNotify").size(), 1u);
  // This puts the player about 58 units away, outside the 50-unit ring. 55 frames are 0.92 s, with
  // the warning still up; 65 are 1.08 s, with it gone.
  player->transform().setPosition({0, 0, -20});
  frames(55);
  EXPECT_TRUE(warning.activeSelf());
  frames(10);
  EXPECT_FALSE(warning.activeSelf());
  EXPECT_FALSE(e.showW);
}

// The player 10 units behind or in front of an enemy that looks along +z, in plain view.
TEST_F(PerceptionTest, AnUnalertedEnemySpotsOnlyAPlayerInFrontAndHearsOneFiringWithin20) {
  bake();
  struct Case {
    const char* name;
    float playerZ;
    bool fires;
    bool alerted;
  };
  const Case cases[] = {
      {"behind, silent", -10, false, false},
      {"in front", 30, false, true},
      {"behind, firing at 18", 2, true, true},
      {"behind, firing at 25", -5, true, false},
  };
  for (const Case& c : cases) {
    // Recorded sounds pile up across rows, so they are cleared to let the shout be counted for one
    // row alone.
    headless.audio.clear();
    makePlayer({0, 0, c.playerZ});
    AIController& e = enemy({0, 0, 20});
    wake(e);
    e.target = {0, 0, 21};  // just ahead: it keeps facing +z
    // With no pursuit steps left, the enemy does not replace the destination just set with the
    // player's position.
    e.count = 0;
    frames(10);
    if (c.fires) {
      // This already runs one frame with the firing state; the next gives the enemy another step
      // to react.
      playerFires();
      frame();
    }
    EXPECT_EQ(e.action, c.alerted) << c.name;
    if (c.alerted && !c.fires) {
      EXPECT_EQ(headless.audio.playsOf("enemyShout").size(), 1u) << c.name;
      EXPECT_FLOAT_EQ(headless.audio.playsOf("enemyShout")[0].volume, 100);
    }
    // Being heard sends the enemy to where the shot came from. It stands at z = 20, so a player at
    // z = 2 is 18 away and heard, one at z = -5 is 25 away and not.
    if (c.fires && c.alerted) {
      EXPECT_LT(flat(e.target, player->transform().position()), 0.5f) << c.name << ": sent there";
    }
    world.destroy(e.object());
    world.destroy(*player);
    frame();
  }
}

// Lane A (x = -20) is open; in lane B (x = 20) a wall hides the player from the enemy.
class SituationTest : public EnemyWorld {
 protected:
  SituationTest() {
    // The wall stands at z = 25, between the enemy at 30 and the player at 0. It is built before
    // the bake so that the mesh leaves room for it.
    box("Wall", {20, 2, 25}, {8, 4, 0.5f});
    bake();
  }
  AIController& place(bool hidden) {
    const float x = hidden ? 20 : -20;
    // Both stand in the same lane, 30 units apart and with the enemy facing the player, so the
    // wall alone decides whether it sees.
    makePlayer({x, 0, 0});
    AIController& e = enemy({x, 0, 30}, 180);
    wake(e);
    return e;
  }
  void clear(AIController& e) {
    world.destroy(e.object());
    world.destroy(*player);
    frame();
  }
};

TEST_F(SituationTest, TheWantedSpeedBySituation) {
  struct Case {
    const char* name;
    bool hidden, alerted, armed;
    float dist;
    float speed;
    bool aim;
  };
  // In sight it backs away at 5, holds at 8 and 10, closes in slowly at 12 and 14, and at 25,
  // beyond its firing range of 15, moves faster without aiming. Searching while alerted it runs
  // from 10 on and walks at 9. At 2 it has arrived and stops.
  const Case cases[] = {
      {"not alerted, far", true, false, true, 5, 0.2f, false},
      {"not alerted, arrived", true, false, true, 2, 0, false},
      {"alerted searching, far", true, true, true, 10, 2, false},
      {"alerted searching, near", true, true, true, 9, 1, false},
      {"alerted searching, arrived", true, true, true, 2, 0, false},
      {"in sight, close", false, true, true, 5, -1, true},
      {"in sight, 8", false, true, true, 8, 0, true},
      {"in sight, 10", false, true, true, 10, 0, true},
      {"in sight, 12", false, true, true, 12, 0.5f, true},
      {"in sight, 14", false, true, true, 14, 0.5f, true},
      {"in sight, 25", false, true, true, 25, 1, false},
      {"no ammunition, in sight, 12", false, true, false, 12, 1.4f, false},
      {"no ammunition, in sight, 5", false, true, false, 5, 0, false},
      {"no ammunition, hidden, 5", true, true, false, 5, 0, false},
  };
  for (const Case& c : cases) {
    AIController& e = place(c.hidden);
    e.action = c.alerted;
    // Remembered pursuit would send the hidden rows to the player and spoil their distance.
    e.count = 0;
    if (!c.armed) e.bullets = e.Mag = 0;
    const Vec3 here = e.transform().position();
    // The distance that counts runs to the destination, not to the player, so each row sets it by
    // moving the target while the player stays 30 units away.
    e.target = here + Vec3(c.dist, 0, 0);
    e.BasicMovement();
    EXPECT_FLOAT_EQ(e.dist, c.dist) << c.name;
    EXPECT_FLOAT_EQ(e.speed, c.speed) << c.name;
    EXPECT_EQ(e.anim->getBool("Aim"), c.aim) << c.name;
    if (!c.armed) {
      EXPECT_FLOAT_EQ(e.bullets, -1) << c.name << ": the flight starts once";
    }
    clear(e);
  }
}

TEST_F(SituationTest, AnEnemyAllowedToCrouchCrouchesInSightWhileThePlayerFires) {
  // The same scene runs with the permission off and on, so a crouch in the second round can only
  // come from the permission.
  for (bool canCrouch : {false, true}) {
    AIController& e = place(false);
    e.action = true;
    e.CanCrouch = canCrouch;
    e.target = e.transform().position() + Vec3(12, 0, 0);
    e.BasicMovement();
    EXPECT_FALSE(e.anim->getBool("Crouch")) << "the player is not firing";
    playerFires();
    e.BasicMovement();
    EXPECT_EQ(e.anim->getBool("Crouch"), canCrouch);
    clear(e);
  }
}

TEST_F(SituationTest, WithoutAPathItKeepsItsHeadingAndAimingItTurnsToThePlayer) {
  AIController& e = place(false);
  e.action = true;
  // Without a path there is no direction of travel to turn to, which leaves aiming as the one
  // thing that can change the heading.
  e.Ai->resetPath();
  e.anim->setBool("Aim", false);
  e.transform().setRotation(math::euler(0, 90, 0));
  e.target = e.transform().position() + Vec3(30, 0, 0);  // far: not aiming
  e.BasicMovement();
  EXPECT_NEAR(e.transform().eulerAngles().y, 90, 1e-3f);
  // Aiming steers toward the player's head (heading 180), 8 % of the way each step, heading only.
  e.anim->setBool("Aim", true);
  e.BasicMovement();
  // 90 + 0.08 * 90 = 97.2 degrees after a single step.
  EXPECT_NEAR(e.transform().eulerAngles().y, 90 + 0.08f * 90, 0.5f);
  // The head is not at the height of the enemy's origin; if that difference were kept in the turn,
  // the whole body would tip.
  EXPECT_NEAR(e.transform().eulerAngles().x, 0, 1e-3f);
  EXPECT_NEAR(e.transform().eulerAngles().z, 0, 1e-3f);
}

TEST_F(SituationTest, APursuitOutlastsSightBy48Steps) {
  AIController& e = place(true);
  e.action = true;
  // Each hidden step takes one off and copies the player's position while more than 1 is left: 49
  // before step 1, 2 before step 48, 1 after it. From then on nothing is copied.
  e.count = 49;  // as a step in sight leaves it
  Vec3 last{}, at48{};
  for (int step = 1; step <= 50; ++step) {
    // Moving the player a little each step makes every copied position different, so a missed or
    // extra update shows. It stays behind the wall throughout.
    player->transform().setPosition({20, 0, 0.1f * step});
    const Vec3 before = e.target;
    e.BasicMovement();
    if (step <= 48)
      EXPECT_EQ(e.target, player->transform().position()) << "step " << step;
    else
      EXPECT_EQ(e.target, before) << "step " << step << ": keeps its last destination";
    last = e.target;
    if (step == 48) at48 = player->transform().position();
  }
  EXPECT_EQ(e.count, 1);
  // The destination that remains is the one from step 48, with the player at z = 4.8, although it
  // has since walked on to 5.0.
  EXPECT_EQ(last, at48);
}

TEST_F(SituationTest, ArrivingRequestsTheLookAroundAndThenHeadsNearThePlayer) {
  AIController& e = place(true);
  // A destination where it already stands counts as arrived.
  e.target = e.transform().position();
  e.BasicMovement();
  EXPECT_EQ(e.anim->getInteger("look"), 1);
  EXPECT_FLOAT_EQ(e.speed, 0);
  bool looked = false;
  // The request goes from 1 to 2 while the enemy looks around and back to 0 when it is done. The
  // limit of 600 frames, 10 s, keeps a stuck animation from hanging the test.
  for (int i = 0; i < 600 && e.anim->getInteger("look") != 0; ++i) {
    frame();
    looked = looked || e.anim->getInteger("look") == 2;
  }
  EXPECT_TRUE(looked);
  EXPECT_EQ(e.anim->getInteger("look"), 0);
  EXPECT_FALSE(e.anim->getCurrentStateInfo(0).isName("Looking Around"));
  // The next destination is drawn within 30 units of the player, even though the enemy has not
  // seen it.
  EXPECT_LE(flat(e.target, player->transform().position()), 30.5f);
}

TEST_F(SituationTest, APartialPathPicksANewDestinationEveryStepUntilComplete) {
  // A block too high to climb: its top is mesh, but no path reaches it.
  box("Tower", {-30, 1.5f, -30}, {6, 3, 6});
  // The constructor's mesh does not know the tower, so it has to be baked again.
  bake();
  for (bool alerted : {false, true}) {
    AIController& e = place(true);
    e.action = alerted;
    e.target = {-30, 3, -30};
    // The path is requested by hand and given a frame to be worked out, so that the movement step
    // meets a partial one.
    e.Ai->setDestination(e.target);
    frame();
    ASSERT_EQ(e.Ai->pathStatus(), NavMeshPathStatus::PathPartial);
    e.BasicMovement();
    // An alerted enemy searches twice as wide for its replacement destination.
    const float radius = alerted ? 20 : 10;
    EXPECT_LE(flat(e.target, e.transform().position()), radius + 0.5f) << alerted;
    EXPECT_GT(flat(e.target, {-30, 3, -30}), 3) << alerted;
    clear(e);
  }
}

TEST_F(PerceptionTest, RandomPointsLieOnTheMeshOrAtTheOriginWhenNoneIsNear) {
  bake();
  makePlayer({10, 0, 10});
  AIController& e = enemy({-10, 0, -10});
  // A draw far above or below the floor may find no point within reach: then the origin.
  int found = 0;
  for (int i = 0; i < 40; ++i) {
    // Two draws in each of 40 rounds make 80, of which more than 60 must land on the mesh. The
    // origin is about 14 units from either centre, so it cannot be confused with a real point
    // within 5.
    for (auto [p, centre] : {std::pair{e.RandomNavmeshLocation(5), Vec3(-10, 0, -10)},
                             std::pair{e.RandomLocationNearPlayer(5), Vec3(10, 0, 10)}}) {
      if (p == Vec3(0, 0, 0)) continue;
      ++found;
      EXPECT_LE(flat(p, centre), 5.5f);
      EXPECT_NEAR(p.y, 0, 0.3f);
    }
  }
  EXPECT_GT(found, 60);
  // 60 units up, no draw of radius 5 comes near the floor, so the fallback is certain.
  e.transform().setPosition({0, 60, 0});
  EXPECT_EQ(e.RandomNavmeshLocation(5), Vec3(0, 0, 0));
}

TEST_F(PerceptionTest, ADropDownLinkIsJumpedInAbout100FramesFacingItsEndWhileRising) {
  // A raised block (top 2) whose only way down is a drop-down link off its east edge.
  box("Block", {-20, 1, -20}, {8, 2, 8});
  SceneObject& l = world.createObject("Drop");
  auto& link = l.addComponent<OffMeshLink>();
  // The block's top ends at x = -16, so the link starts 0.3 inside the edge and lands on the floor
  // 1.5 beyond it.
  link.start = {-16.3f, 2, -20};
  link.end = {-14.5f, 0, -20};
  link.linkType = OffMeshLinkType::DropDown;
  link.biDirectional = false;
  box("Screen", {0, 3, 0}, {1, 6, 40});  // hides the player
  bake();
  makePlayer({25, 0, 25});
  AIController& e = enemy({-20, 2, -20}, 90);
  wake(e);
  ASSERT_TRUE(e.Ai->isOnNavMesh());
  e.target = {-8, 0, -20};
  int frame0 = -1, frameEnd = -1, risingChecks = 0;
  bool facedEnd = true;
  for (int i = 0; i < 900 && frameEnd < 0; ++i) {
    if (e.action) e.count = 0;  // keep its destination
    // Set again every frame because other steps of the enemy may pick a new destination before it
    // reaches the link.
    e.target = {-8, 0, -20};
    frame();
    if (frame0 < 0 && e.jumping > 0) frame0 = i;
    // The rise is the part where jumping is between 0 and 1 and jumping1 has not begun; the enemy
    // must face the landing point during all of it.
    if (frame0 >= 0 && e.jumping > 0 && e.jumping1 == 0 && e.jumping < 1) {
      const Vec3 f = e.transform().forward();
      // The link's end lies toward +x. A flat forward x above 0.95 allows about 18 degrees to
      // either side.
      facedEnd = facedEnd && f.x / glm::length(Vec2(f.x, f.z)) > 0.95f;
      ++risingChecks;
    }
    // The jump is over when jumping is back at 0, which ends the loop and fixes the length in
    // frames.
    if (frame0 >= 0 && e.jumping == 0) frameEnd = i;
  }
  ASSERT_GE(frame0, 0) << "reached the link";
  ASSERT_GE(frameEnd, 0) << "finished the jump";
  EXPECT_NEAR(frameEnd - frame0, 100, 4);
  // facedEnd starts out true, so without enough checked frames it would pass having tested
  // nothing.
  EXPECT_GT(risingChecks, 40);
  EXPECT_TRUE(facedEnd);
  EXPECT_FALSE(e.anim->getBool("Jump"));
  EXPECT_FALSE(e.Ai->isOnOffMeshLink());
  EXPECT_LT(e.transform().position().y, 0.3f) << "down on the ground";
  // Four more seconds show that the agent takes up its path again after the landing and does not
  // stay at the link's end.
  frames(240);
  EXPECT_LT(flat(e.transform().position(), {-8, 0, -20}), 2) << "and on along its path";
}

}  // namespace
}  // namespace zf::test
