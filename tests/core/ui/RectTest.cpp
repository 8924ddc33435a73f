/*
 * Checks how anchors, pivot, position and size turn into a rectangle on the screen. Layout values
 * have y pointing up from the parent's bottom-left corner, while the expected rectangles have y
 * pointing down from the top-left, so most expected y values are a subtraction from the screen
 * height. The reference screen is 1280 x 720; later tests add nested parents, other screen sizes
 * and local scale.
 */
#include <gtest/gtest.h>

#include "core/ui/Placement.h"
#include "core/ui/UiFixture.h"

namespace zf {

// Lives in the namespace of Rect so that googletest finds it by argument lookup when a failure
// message prints a rectangle.
std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "{" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "}";
}

namespace test {
namespace {

// Each of the four checks prints the whole rectangle, so one failing number can be read in
// context. The tolerance absorbs float rounding.
void expectRect(const Rect& got, const Rect& want, const char* what) {
  constexpr float kEps = 1e-3f;
  EXPECT_NEAR(got.x, want.x, kEps) << what << " " << got;
  EXPECT_NEAR(got.y, want.y, kEps) << what << " " << got;
  EXPECT_NEAR(got.width, want.width, kEps) << what << " " << got;
  EXPECT_NEAR(got.height, want.height, kEps) << what << " " << got;
}

class RectTest : public UiFixture {};

TEST_F(RectTest, AnchorsPivotAndSizeAtTheReferenceScreen) {
  // sizeDelta is added to the span between the anchors, so it is the full size when the two
  // anchors coincide and a margin when they differ.
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect screen;  // top-left origin, y down
  };
  // In the bottom-left case the top edge is 720 - 10 - 50 = 660. In the case with margins the
  // width is 1280 - 40 = 1240 and, with a centred pivot, 20 is left on each side.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
      {"bottom-left corner, moved right and up",
       {0, 0},
       {0, 0},
       {0, 0},
       {20, 10},
       {100, 50},
       {20, 660, 100, 50}},
      {"top-right corner, pivot top-right",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {80, 80},
       {1190, 10, 80, 80}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -20},
       {20, 10, 1240, 700}},
      {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {0, 0, 1280, 60}},
      {"right half", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {640, 0, 640, 720}},
  };
  SceneObject& o = world.createObject("W", &canvasObject.transform());
  UIRect& r = o.addComponent<UIRect>();
  // One object serves all the cases; each sets all five values, so nothing carries over from the
  // case before.
  for (const Case& c : cases) {
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.position;
    r.sizeDelta = c.sizeDelta;
    expectRect(r.screenRect(), c.screen, c.what);
  }
}

TEST_F(RectTest, ChildrenArePlacedInTheirParentsRect) {
  SceneObject& panel = widget("Panel", canvasObject, {0, 0}, {200, 150}, {200, 100});
  SceneObject& corner = widget("Corner", panel, {1, 1}, {0, 0}, {20, 20});
  SceneObject& plain = world.createObject("Plain", &panel.transform());  // no UIRect: the parent's
  SceneObject& inner = widget("Inner", plain, {0, 0}, {10, 10}, {20, 20});
  // The panel is centred on (200, 150) from the bottom left: its left edge is 200 - 100 = 100 and
  // its top 720 - 150 - 50 = 520.
  expectRect(panel.getComponent<UIRect>()->screenRect(), {100, 520, 200, 100}, "panel");
  expectRect(corner.getComponent<UIRect>()->screenRect(), {290, 510, 20, 20}, "corner");
  // Plain has no rectangle, so Inner is anchored to the panel's bottom-left corner, (100, 620) on
  // the screen, and its centre lies 10 right of and 10 above that.
  expectRect(inner.getComponent<UIRect>()->screenRect(), {100, 600, 20, 20}, "inner");
}

TEST_F(RectTest, TheCanvasScalesWithTheScreen) {
  SceneObject& corner = widget("Corner", canvasObject, {1, 0}, {-100, 100}, {100, 100});
  SceneObject& bar = world.createObject("Bar", &canvasObject.transform());
  UIRect& b = bar.addComponent<UIRect>();
  b.anchorMin = {0, 1};
  b.anchorMax = {1, 1};
  b.pivot = {0.5f, 1};
  b.sizeDelta = {-20, 50};
  struct Case {
    int w, h;
    float match;
    Rect corner, bar;
  };
  // The first two screens keep the reference shape, so both ratios agree and the match value has
  // no effect. At 2560 x 1440 the scale is 2: the corner's centre is at 2560 - 200 = 2360 and its
  // left edge at 2260.
  const Case cases[] = {
      {2560, 1440, 0.5f, {2260, 1140, 200, 200}, {20, 0, 2520, 100}},
      {640, 360, 0.5f, {565, 285, 50, 50}, {5, 0, 630, 25}},
      // 2400x1080: width ratio 1.875, height ratio 1.5.
      {2400, 1080, 1.0f, {2175, 855, 150, 150}, {15, 0, 2370, 75}},
      {2400, 1080, 0.0f, {2118.75f, 798.75f, 187.5f, 187.5f}, {18.75f, 0, 2362.5f, 93.75f}},
  };
  for (const Case& c : cases) {
    engine.render().setScreenSize(c.w, c.h);
    canvas.matchWidthOrHeight = c.match;
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
    expectRect(corner.getComponent<UIRect>()->screenRect(), c.corner, what.c_str());
    expectRect(b.screenRect(), c.bar, what.c_str());
  }
  // Between the two, the blend is geometric: sqrt(1.875 * 1.5).
  canvas.matchWidthOrHeight = 0.5f;
  // That is about 1.677; a plain average of the two ratios would give 1.6875 and fail the
  // tolerance.
  EXPECT_NEAR(canvas.scaleFactor(), std::sqrt(1.875f * 1.5f), 1e-5f);
}

TEST_F(RectTest, LocalScaleScalesAboutThePivotWithTheChildren) {
  SceneObject& panel = widget("Panel", canvasObject, {0.5f, 0.5f}, {0, 0}, {200, 100});
  panel.getComponent<UIRect>()->pivot = {0, 1};  // top-left stays put
  SceneObject& child = widget("Child", panel, {1, 0}, {0, 0}, {20, 20});
  panel.transform().setLocalScale({0.5f, 2, 1});
  expectRect(panel.getComponent<UIRect>()->screenRect(), {640, 360, 100, 200}, "panel");
  // The child is centred on the panel's bottom-right corner, now at (740, 560), and its 20 x 20
  // becomes 10 x 40 under the panel's scale.
  expectRect(child.getComponent<UIRect>()->screenRect(), {735, 540, 10, 40}, "child");
  EXPECT_EQ(placementOf(child).scale, Vec2(0.5f, 2));
}

}  // namespace
}  // namespace test
}  // namespace zf
