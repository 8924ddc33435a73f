/*
 * Places widgets around a button in the middle of the screen and checks which object and which
 * control a point reaches. A hit names two things: the graphic that caught the touch and the
 * control that should handle it, which may be a parent or missing. The last test reads the flat
 * list of elements from collectElements, with its order, rectangles and owners.
 */
#include <gtest/gtest.h>

#include "core/ui/Button.h"
#include "core/ui/Image.h"
#include "core/ui/Text.h"
#include "core/ui/UiFixture.h"
#include "core/ui/UiTree.h"

namespace zf::test {
namespace {

class HitTest : public UiFixture {
 protected:
  // A button 200 x 100 in the middle of the screen: (540, 310) to (740, 410).
  SceneObject& buttonObject = widget("Button", {0, 0}, {200, 100});
  Image& buttonImage = buttonObject.addComponent<Image>();
  Button& button = buttonObject.addComponent<Button>();

  // Takes screen coordinates; the middle of the button is (640, 360).
  UiHit at(float x, float y) { return hitTest(world, {x, y}); }
};

TEST_F(HitTest, FindsTheControlUnderThePoint) {
  EXPECT_EQ(at(640, 360).control, &button);
  EXPECT_EQ(at(540, 310).control, &button);  // top-left edge is inside
  EXPECT_EQ(at(740, 360).control, nullptr);  // right edge is outside
  EXPECT_EQ(at(100, 100).object, nullptr);
}

// Over is centred at x = 690 and covers 590 to 790, while the button covers 540 to 740. So 700
// lies in both, 560 only in the button and 760 only in Over.
TEST_F(HitTest, TheLaterSiblingIsOnTop) {
  SceneObject& over = widget("Over", {50, 0}, {200, 100});
  over.addComponent<Image>();
  Button& top = over.addComponent<Button>();
  EXPECT_EQ(at(700, 360).control, &top);
  EXPECT_EQ(at(560, 360).control, &button);
  over.transform().setAsFirstSibling();
  EXPECT_EQ(at(700, 360).control, &button);
  over.setActive(false);
  EXPECT_EQ(at(760, 360).control, nullptr);
}

TEST_F(HitTest, ChildrenPassTouchesUpToTheirControl) {
  SceneObject& label = widget("Label", buttonObject, {0.5f, 0.5f}, {0, 0}, {150, 30});
  Text& text = label.addComponent<Text>();
  EXPECT_EQ(at(640, 360).control, &button);  // texts catch nothing by default
  // Now the label catches the touch itself, but it has no control of its own, so the search goes
  // up to the button.
  text.raycastTarget = true;
  const UiHit hit = at(640, 360);
  EXPECT_EQ(hit.object, &label);
  EXPECT_EQ(hit.control, &button);
}

// The panel is a sibling of the button and not its child, so a touch it catches finds no control
// on the way up and does not fall through to the button below.
TEST_F(HitTest, BlockersAndDisabledControlsSwallowTouches) {
  SceneObject& panel = widget("Panel", {0, 0}, {400, 400});
  Image& cover = panel.addComponent<Image>();
  EXPECT_EQ(at(640, 360).object, &panel);
  EXPECT_EQ(at(640, 360).control, nullptr);
  cover.raycastTarget = false;
  EXPECT_EQ(at(640, 360).control, &button);
  cover.setEnabled(false);
  button.interactable = false;
  // A button that is not interactable still catches the touch through its image, but is not
  // reported as the control.
  EXPECT_EQ(at(640, 360).object, &buttonObject);
  EXPECT_EQ(at(640, 360).control, nullptr);
}

TEST_F(HitTest, HigherSortedCanvasesAreOnTop) {
  SceneObject& overlayObject = world.createObject("Overlay");
  Canvas& overlay = overlayObject.addComponent<Canvas>();
  SceneObject& o = widget("Popup", overlayObject, {0.5f, 0.5f}, {0, 0}, {100, 100});
  o.addComponent<Image>();
  Button& popup = o.addComponent<Button>();
  EXPECT_EQ(at(640, 360).control, &popup);
  canvas.sortingOrder = 5;
  EXPECT_EQ(at(640, 360).control, &button);
  overlay.sortingOrder = 5;  // a tie keeps hierarchy order
  EXPECT_EQ(at(640, 360).control, &popup);
  const auto canvases = rootCanvases(world);
  ASSERT_EQ(canvases.size(), 2u);
  // The canvases are listed from bottom to top, so the last one wins a touch.
  EXPECT_EQ(canvases[1], &overlay);
}

TEST_F(HitTest, TheListIsInDrawingOrderWithEnabledParts) {
  SceneObject& label = widget("Label", buttonObject, {0.5f, 0.5f}, {0, 0}, {150, 30});
  label.addComponent<Text>().text = "Go";
  SceneObject& empty = widget("Spacer", {0, 200}, {10, 10});  // draws nothing: not listed
  (void)empty;
  auto elements = collectElements(world);
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].object, &buttonObject);
  EXPECT_EQ(elements[0].image, &buttonImage);
  EXPECT_EQ(elements[0].control, &button);
  // The button's size around the middle of the screen: 640 - 100 = 540 and 360 - 50 = 310.
  EXPECT_EQ(elements[0].rect, (Rect{540, 310, 200, 100}));
  EXPECT_EQ(elements[1].object, &label);
  EXPECT_FLOAT_EQ(elements[1].scale, 1);
  // The label shows its button's state: it is owned by the nearest control above it.
  EXPECT_EQ(elements[0].owner, &button);
  EXPECT_EQ(elements[1].owner, &button);
  SceneObject& badge = widget("Badge", label, {0.5f, 0.5f}, {0, 0}, {10, 10});
  badge.addComponent<Image>();
  Button& inner = badge.addComponent<Button>();
  SceneObject& apart = widget("Apart", {0, -200}, {10, 10});
  apart.addComponent<Image>();
  elements = collectElements(world);
  ASSERT_EQ(elements.size(), 4u);
  // The badge sits below both buttons in the tree, and the nearer one, its own, owns it. Apart has
  // no control on itself or above it, so it has no owner.
  EXPECT_EQ(elements[2].owner, &inner);
  EXPECT_EQ(elements[3].owner, nullptr);
  buttonImage.setEnabled(false);
  EXPECT_EQ(collectElements(world)[0].image, nullptr);
  // Switching off the canvas removes all its elements, although their own components are still
  // there.
  canvas.setEnabled(false);
  EXPECT_TRUE(collectElements(world).empty());
}

}  // namespace
}  // namespace zf::test
