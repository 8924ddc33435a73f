/*
 * Compares the centre of a marker's widget with the point where the camera projects the followed
 * pivot. The fixture builds a fresh camera, HUD, marker layer and enemy for each test; the test
 * then moves or switches something, runs frame() and reads the widget. Changes reach the widget
 * during a frame, so the checks come after one. Widget rects measure y from the top of the screen
 * and camera points from the bottom, so one has to be flipped.
 */
#include <gtest/gtest.h>

#include "core/kit/HudMarker.h"
#include "core/kit/HudNavigation.h"
#include "core/kit/KitNames.h"
#include "core/render/Screen.h"
#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "core/ui/UIRect.h"
#include "support/TestWorld.h"

namespace zf::test {
namespace {

// A camera at the origin looking along +z, a HUD whose canvas is scaled (1920 x 1080 against a
// 1280 x 720 reference), and an enemy 10 units ahead with its pivot 2 units up.
class HudMarkerTest : public TestWorld {
 protected:
  // Members initialise from top to bottom and later ones use earlier ones: layer needs hud, and
  // pivot needs enemy. Keep this order.
  SceneObject& cameraObject = world.createObject("Camera");
  Camera& camera = cameraObject.addComponent<Camera>();
  SceneObject& hud = world.createObject("ScreenHUD");
  SceneObject& layer = world.createObject("Markers", &hud.transform());
  HudNavigation& navigation = layer.addComponent<HudNavigation>();
  SceneObject& enemy = world.createObject("Enemy");
  SceneObject& pivot = world.createObject(kit::kMarkerPivotName, &enemy.transform());
  HudMarker* marker = nullptr;

  HudMarkerTest() {
    // Both axes scale by 1.5 (1920 / 1280 and 1080 / 720), so canvas unit 640 is pixel 960. A
    // marker placed in raw pixels would miss its pivot.
    engine.render().setScreenSize(1920, 1080);
    cameraObject.tag = "MainCamera";
    hud.addComponent<Canvas>();
    auto& full = layer.addComponent<UIRect>();
    // Anchors at 0 and 1 with no extra size stretch the layer over the whole canvas.
    full.anchorMin = {0, 0};
    full.anchorMax = {1, 1};
    full.sizeDelta = {0, 0};
    enemy.transform().setPosition({0, 0, 10});
    pivot.transform().setLocalPosition({0, 2, 0});
    marker = &enemy.addComponent<HudMarker>();
  }

  // The marker must already have its widget, so tests run a frame before calling this.
  SceneObject& widget() {
    EXPECT_NE(marker->widget(), nullptr);
    return *marker->widget();
  }
  // The widget's centre in screen pixels from the bottom-left, as the camera reports points.
  Vec2 widgetCentre() {
    const Rect r = widget().getComponent<UIRect>()->screenRect();
    // Flips y: on a 1080 pixel high screen, a centre 300 from the top is 780 from the bottom.
    return {r.center().x, static_cast<float>(engine.render().screenHeight()) - r.center().y};
  }
  void expectOverPivot() {
    const Vec3 want = camera.worldToScreenPoint(pivot.transform().position());
    const Vec2 got = widgetCentre();
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
  }
};

TEST_F(HudMarkerTest, FollowsItsPivotOnTheScreenEveryFrame) {
  frame();
  ASSERT_TRUE(widget().activeSelf());
  EXPECT_EQ(widget().transform().parent(), &layer.transform());
  EXPECT_EQ(widget().getComponent<Image>()->sprite, navigation.markerSprite);
  EXPECT_FALSE(widget().getComponent<Image>()->raycastTarget);
  expectOverPivot();
  EXPECT_GT(widgetCentre().y,
            engine.render().screenHeight() / 2.0f);  // the pivot is above the view's centre

  // The pivot keeps its local offset, so the point to follow is now (-4, 3, 6).
  enemy.transform().setPosition({-4, 1, 6});
  frame();
  expectOverPivot();
  // The camera turns: the marker moves with the view.
  cameraObject.transform().setEulerAngles({0, -20, 0});
  frame();
  expectOverPivot();
}

TEST_F(HudMarkerTest, HidesBehindTheCameraAndShowsAgainInFront) {
  frame();
  enemy.transform().setPosition({0, 0, -10});
  frame();
  EXPECT_FALSE(widget().activeSelf());
  enemy.transform().setPosition({1, 0, 5});
  frame();
  EXPECT_TRUE(widget().activeSelf());
  expectOverPivot();
}

TEST_F(HudMarkerTest, HidesWhileOffAndGoesWithItsObject) {
  frame();
  marker->setEnabled(false);
  frame();
  EXPECT_FALSE(widget().activeSelf());
  marker->setEnabled(true);
  frame();
  EXPECT_TRUE(widget().activeSelf());

  // The handle is taken while the marker still exists, and as a Ref it can be tested after its
  // object has gone.
  const Ref<SceneObject> w = marker->widget();
  world.destroy(enemy);
  frame();
  EXPECT_FALSE(w);
}

TEST_F(HudMarkerTest, WithoutAPivotChildTheObjectItselfIsFollowed) {
  SceneObject& plain = world.createObject("Plain");
  plain.transform().setPosition({3, -1, 8});
  HudMarker& m = plain.addComponent<HudMarker>();
  // A marker's own sprite wins over navigation.markerSprite, which the enemy's marker shows
  // because it sets none.
  m.sprite = "iconHelmet";
  frame();
  ASSERT_NE(m.widget(), nullptr);
  EXPECT_EQ(&m.pivot(), &plain.transform());
  EXPECT_EQ(m.widget()->getComponent<Image>()->sprite, "iconHelmet");
  const Vec3 want = camera.worldToScreenPoint({3, -1, 8});
  const Rect r = m.widget()->getComponent<UIRect>()->screenRect();
  EXPECT_NEAR(r.center().x, want.x, 0.01f);
}

TEST_F(HudMarkerTest, APivotDeeperInTheBodyIsFound) {
  SceneObject& other = world.createObject("Other");
  SceneObject& body = world.createObject("Body", &other.transform());
  SceneObject& deep = world.createObject(kit::kMarkerPivotName, &body.transform());
  HudMarker& m = other.addComponent<HudMarker>();
  frame();
  EXPECT_EQ(&m.pivot(), &deep.transform());
}

TEST_F(HudMarkerTest, NoCameraOrNoMarkerLayerShowsNothing) {
  frame();
  cameraObject.setActive(false);
  frame();
  EXPECT_FALSE(widget().activeSelf());
  cameraObject.setActive(true);
  hud.setActive(false);
  frame();
  // The widget is hidden through its parent here, so its own active flag proves nothing; only the
  // state in the hierarchy counts.
  EXPECT_FALSE(widget().activeInHierarchy());
}

}  // namespace
}  // namespace zf::test
