/*
 * Tests the panel that shows the weapon in hand. The component sits on the HUD object and drives a
 * child panel with an icon and two texts through pointers set by the fixture. Show and Hide switch
 * that child, while UpdateWeaponHud fills in the widgets.
 */
#include <gtest/gtest.h>

#include "core/kit/WeaponPanel.h"
#include "support/TestWorld.h"

namespace zf::test {
namespace {

class WeaponPanelTest : public TestWorld {
 protected:
  SceneObject& hud = world.createObject("ScreenHUD");
  SceneObject& panelObject = world.createObject("WeaponPanel", &hud.transform());
  Image& icon = world.createObject("Icon", &panelObject.transform()).addComponent<Image>();
  Text& rounds = world.createObject("Rounds", &panelObject.transform()).addComponent<Text>();
  Text& reserve = world.createObject("Reserve", &panelObject.transform()).addComponent<Text>();
  WeaponPanel& panel = hud.addComponent<WeaponPanel>();

  WeaponPanelTest() {
    panel.panel = &panelObject;
    panel.icon = &icon;
    panel.roundsText = &rounds;
    panel.reserveText = &reserve;
  }
};

TEST_F(WeaponPanelTest, ShowsTheGivenSpriteAndCounts) {
  panel.UpdateWeaponHud("iconRifle", 12, 30, 90);
  EXPECT_EQ(icon.sprite, "iconRifle");
  EXPECT_TRUE(icon.enabled());
  EXPECT_EQ(rounds.text, "12/30");
  EXPECT_EQ(reserve.text, "90");

  // Zero counts are written out as "0" and do not blank the text.
  panel.UpdateWeaponHud("iconPistol", 0, 7, 0);
  EXPECT_EQ(icon.sprite, "iconPistol");
  EXPECT_EQ(rounds.text, "0/7");
  EXPECT_EQ(reserve.text, "0");
}

TEST_F(WeaponPanelTest, AWeaponWithoutASpriteShowsNoPicture) {
  panel.UpdateWeaponHud("", 5, 10, 20);
  EXPECT_FALSE(icon.enabled());  // not a plain block of colour
  EXPECT_EQ(rounds.text, "5/10");
  panel.UpdateWeaponHud("iconShotgun", 5, 10, 20);
  // A later weapon with a sprite must switch the icon back on, or it would stay hidden after the
  // first one without.
  EXPECT_TRUE(icon.enabled());
}

TEST_F(WeaponPanelTest, ShowAndHideSwitchThePanelNotTheHud) {
  panel.Hide();
  EXPECT_FALSE(panelObject.activeSelf());
  EXPECT_FALSE(panel.shown());
  // The component lives on the HUD object, so that object has to stay active while its child is
  // hidden.
  EXPECT_TRUE(hud.activeInHierarchy());  // still found by weapons
  panel.Show();
  EXPECT_TRUE(panelObject.activeSelf());
  EXPECT_TRUE(panel.shown());
}

TEST_F(WeaponPanelTest, APanelWithoutWidgetsIgnoresCalls) {
  // None of the widget pointers are set here, so each call has to cope with null.
  WeaponPanel& bare = world.createObject("Bare").addComponent<WeaponPanel>();
  bare.Show();
  bare.UpdateWeaponHud("iconRifle", 1, 2, 3);
  bare.Hide();
  EXPECT_FALSE(bare.shown());
}

}  // namespace
}  // namespace zf::test
