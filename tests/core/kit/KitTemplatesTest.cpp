/*
 * Instantiates the game's own templates in a test world and checks that names, components and
 * references are where the kit's code looks for them. SetUp loads the project and points the
 * engine's assets at the same root, and load() then builds from it. Two tests cover the HUD, one
 * of them beside the touch controls at several screen sizes; the last takes a target dummy from
 * full health to dead and back. An edit to the content files can fail these tests with no change
 * in code.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/input/TouchRig.h"
#include "core/kit/HudNavigation.h"
#include "core/kit/KitNames.h"
#include "core/kit/TargetDummy.h"
#include "core/kit/TimeTrialClock.h"
#include "core/kit/WeaponPanel.h"
#include "core/physics/BoxCollider.h"
#include "core/physics/Rigidbody.h"
#include "core/render/Screen.h"
#include "core/scene/Assets.h"
#include "core/scene/Project.h"
#include "core/scene/SceneFile.h"
#include "core/ui/Canvas.h"
#include "core/ui/TouchButton.h"
#include "core/ui/UIRect.h"
#include "core/ui/UiTree.h"
#include "support/SourceTree.h"
#include "support/TestWorld.h"

namespace zf::test {
namespace {

// Rects overlap when they cross on both axes. The comparisons are strict, so touching edges do not
// count: with a spanning x 0 to 10 and b starting at 10, 10 < 10 is false.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The kit's templates, loaded from the game's content folder.
class KitTemplatesTest : public TestWorld {
 protected:
  Project project;

  void SetUp() override {
    project = Project::load(test::sourceContent().string());
    engine.assets().setContentRoot(project.root);
  }
  SceneObject& load(const char* name) {
    return SceneFile::instantiateTemplate(world, name, project);
  }
};

TEST_F(KitTemplatesTest, TheHudCarriesTheWeaponPanelMarkersAndClockWhereCodeLooks) {
  SceneObject& hud = load("ScreenHUD");
  EXPECT_EQ(world.find(kit::kScreenHudName), &hud);
  ASSERT_NE(hud.getComponent<Canvas>(), nullptr);
  WeaponPanel* panel = hud.getComponent<WeaponPanel>();
  ASSERT_NE(panel, nullptr);
  // These references come from the template. ASSERT stops here if one is unset, since the lines
  // below dereference them.
  ASSERT_TRUE(panel->panel && panel->icon && panel->roundsText && panel->reserveText);
  EXPECT_FALSE(panel->shown());  // no weapon in hand yet

  panel->Show();
  panel->UpdateWeaponHud("iconRifle", 30, 30, 120);
  EXPECT_TRUE(panel->icon->object().activeInHierarchy());
  EXPECT_EQ(panel->icon->sprite, "iconRifle");
  EXPECT_TRUE(panel->icon->enabled());
  EXPECT_EQ(panel->roundsText->text, "30/30");
  EXPECT_EQ(panel->reserveText->text, "120");

  EXPECT_EQ(engine.hudNavigation(), hud.getComponentInChildren<HudNavigation>());
  // The comparison above would also pass with null on both sides; this rules that out.
  ASSERT_NE(engine.hudNavigation(), nullptr);

  SceneObject* timer = world.find(kit::kTimerName);
  ASSERT_NE(timer, nullptr);
  TimeTrialClock* clock = timer->getComponent<TimeTrialClock>();
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(clock->display && clock->timeText && clock->bestTimeText);
  EXPECT_FALSE(clock->display->activeSelf());  // shown from the first start
}

TEST_F(KitTemplatesTest, TheHudStaysOnScreenClearOfTheTouchControlsAndTakesNoTouches) {
  SceneObject& hud = load("ScreenHUD");
  load("TouchControls");
  // The panel and the clock's display start hidden, so both are shown first to bring their images
  // and texts into the layout checks.
  hud.getComponent<WeaponPanel>()->Show();
  world.find(kit::kTimerName)->getComponent<TimeTrialClock>()->StartClock();
  SceneObject* touchCanvas = world.find(touch::kCanvasPath);
  ASSERT_NE(touchCanvas, nullptr);
  EXPECT_LT(hud.getComponent<Canvas>()->sortingOrder,
            touchCanvas->getComponent<Canvas>()->sortingOrder);

  struct Size {
    int w, h;
  };
  // The shapes differ as well as the sizes: 16:9, 20:9 and 4:3, so anchoring errors show on wide
  // and narrow screens alike.
  for (const Size s : {Size{1280, 720}, Size{2400, 1080}, Size{1600, 1200}}) {
    engine.render().setScreenSize(s.w, s.h);
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    // Collected again after each resize, because the rects depend on the screen size.
    const auto elements = collectElements(*hud.getComponent<Canvas>());
    ASSERT_FALSE(elements.empty());
    for (const UiElement& e : elements) {
      SCOPED_TRACE(e.object->name);
      if (e.image) {
        EXPECT_FALSE(e.image->raycastTarget);
      }
      if (e.text) {
        EXPECT_FALSE(e.text->raycastTarget);
      }
      if (!e.image && !e.text) continue;  // layout nodes such as the marker layer
      EXPECT_GE(e.rect.x, 0);
      EXPECT_GE(e.rect.y, 0);
      EXPECT_LE(e.rect.x + e.rect.width, s.w);
      EXPECT_LE(e.rect.y + e.rect.height, s.h);
      for (TouchButton* b : touchCanvas->getComponentsInChildren<TouchButton>())
        EXPECT_FALSE(overlap(e.rect, b->getComponent<UIRect>()->screenRect())) << b->button;
    }
  }
}

TEST_F(KitTemplatesTest, TheDummyIsAShootableTargetThatFallsAndRevives) {
  SceneObject& d = load("TargetDummy");
  TargetDummy* dummy = d.getComponent<TargetDummy>();
  ASSERT_NE(dummy, nullptr);
  // Shots look for the HealthManager on the hit collider's rigid body, and only hurt "Enemy".
  EXPECT_EQ(d.tag, "Enemy");
  ASSERT_NE(d.getComponent<Rigidbody>(), nullptr);
  // A kinematic body is not moved by forces or gravity, so the dummy's pose is left to its own
  // code.
  EXPECT_TRUE(d.getComponent<Rigidbody>()->isKinematic());
  ASSERT_NE(d.getComponentInChildren<BoxCollider>(), nullptr);
  // The collider may sit on a child, so the search from it has to end at the root's body.
  EXPECT_EQ(d.getComponentInChildren<BoxCollider>()->findRigidbody(), d.getComponent<Rigidbody>());
  // Looking up the base type must find this same component, as shots know only HealthManager.
  EXPECT_EQ(static_cast<HealthManager*>(dummy), d.getComponent<HealthManager>());
  EXPECT_FALSE(dummy->dead);
  EXPECT_FALSE(dummy->boss);

  // Damage equal to full health is the smallest single hit that must kill.
  dummy->TakeDamage({}, {}, dummy->maxHealth);
  EXPECT_TRUE(dummy->dead);
  frames(30);
  // up().y is the cosine of the tilt: 1 when upright, about 0.71 at 45 degrees, 0 when flat. The
  // fall has to finish within the 30 frames.
  EXPECT_NEAR(d.transform().up().y, 0, 1e-4f);
  dummy->Revive();
  frames(30);
  EXPECT_NEAR(d.transform().up().y, 1, 1e-4f);
}

}  // namespace
}  // namespace zf::test
