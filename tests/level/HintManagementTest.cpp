/*
 * Walks a hand-moved player, and then a crate, into a hint volume and watches the panel that the
 * hint shows. The fixture creates the hidden panel and its label first, then the hint, with its
 * fields set before it is released into the world. Time is counted in fixed frames, so the moment
 * of hiding can be pinned to within two frames.
 */
#include <gtest/gtest.h>

#include "LevelWorld.h"
#include "core/ui/Text.h"
#include "level/HintManagement.h"

namespace zf::test {
namespace {

class HintManagementTest : public LevelWorld {
 protected:
  static constexpr Vec3 kInside{0, 0.1f, 0};
  // 300 frames of 0.02 s make 6 s.
  static constexpr int kSixSeconds = 300;  // frames of kStep

  SceneObject& panel = world.createObject("InfoUI");
  Text& label = world.createObject("Text", &panel.transform()).addComponent<Text>();
  HintManagement* hint = nullptr;

  HintManagementTest() {
    panel.setActive(false);
    // Without the hold, onCreate would run before `InfoUI` is set and could not find the label
    // through it.
    world.hold();
    hint = &volumeObject("Hint", {0, 0, 0}).addComponent<HintManagement>();
    hint->message = "拾取武器\nPick up a weapon";
    hint->InfoUI = &panel;
    world.release();
  }
};

TEST_F(HintManagementTest, FindsThePlayerAndTheHiddenPanelsLabelOnCreation) {
  EXPECT_EQ(hint->player.get(), player);
  EXPECT_EQ(hint->txt.get(), &label);
}

TEST_F(HintManagementTest, ReenteringWithinSixSecondsDoesNotRestartTheCountdown) {
  movePlayer(kInside, 2);  // contacts stay from the step after the one they begin in
  EXPECT_TRUE(hint->show);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(label.text, hint->message);

  movePlayer(kAway, 100);  // out for two seconds: the panel stays
  EXPECT_TRUE(panel.activeSelf());
  // 2 + 100 + 198 frames make 300 since the player was first moved in; the two steps after that
  // cross the limit.
  movePlayer(kInside,
             kSixSeconds - 102);  // back in, just before six seconds from the first contact
  EXPECT_TRUE(panel.activeSelf());
  step(2);
  EXPECT_FALSE(panel.activeSelf()) << "six seconds after the first contact";
  EXPECT_FALSE(hint->object().activeSelf()) << "never shows again in this scene";

  movePlayer(kAway, 5);
  movePlayer(kInside, 5);
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(HintManagementTest, OnlyThePlayerShowsIt) {
  SceneObject& crate = world.createObject("Crate");
  crate.transform().setPosition(kInside);
  crate.addComponent<Rigidbody>().setIsKinematic(true);
  crate.addComponent<BoxCollider>();
  step(kSixSeconds + 10);
  EXPECT_FALSE(hint->show);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(hint->object().activeSelf());
}

}  // namespace
}  // namespace zf::test
