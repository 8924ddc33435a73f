/*
 * Checks how a vertical stack and a scroll view place, size, clip and hit-test a list. The fixture
 * builds view, viewport and content in that order. A test adds entries, lays them out through
 * stack.apply() or collectElements(), then reads screen rectangles back. Positions are stale until
 * one of those calls has run after a change to the entries.
 */
#include <gtest/gtest.h>

#include "core/ui/Button.h"
#include "core/ui/Image.h"
#include "core/ui/ScrollRect.h"
#include "core/ui/UiFixture.h"
#include "core/ui/UiTree.h"
#include "core/ui/VerticalLayout.h"

namespace zf::test {
namespace {

// A scroll view of 200 x 100 in the middle of the screen (its top-left at 540, 310), a
// viewport filling it and a content stacking its entries from the top.
class ListTest : public UiFixture {
 protected:
  // These members initialise in declaration order and later ones use earlier ones, so reordering
  // them would read unset references.
  SceneObject& view = widget("List", {0, 0}, {200, 100});
  ScrollRect& scroll = view.addComponent<ScrollRect>();
  SceneObject& viewport = world.createObject("Viewport", &view.transform());
  SceneObject& content = world.createObject("Content", &viewport.transform());
  VerticalLayout& stack = content.addComponent<VerticalLayout>();

  void SetUp() override {
    UIRect& v = viewport.addComponent<UIRect>();
    v.anchorMin = {0, 0};
    v.anchorMax = {1, 1};
    v.sizeDelta = {0, 0};
    UIRect& c = content.addComponent<UIRect>();
    // Both anchors sit on the viewport's top edge and the pivot is at the top, so sizeDelta.y is
    // the content's whole height and growth goes downwards.
    c.anchorMin = {0, 1};
    c.anchorMax = {1, 1};
    c.pivot = {0.5f, 1};
    c.sizeDelta = {0, 0};
    view.addComponent<Image>();
    scroll.viewport = &v;
    scroll.content = &c;
    stack.spacing = 10;
    // Left 4 and right 6 leave 200 - 10 = 190 for an entry, starting at x 544; the 5 above starts
    // the first one at y 315.
    stack.padding = {4, 6, 5, 5};
  }

  // The stack replaces the width of 50 with the padded width, but keeps the height.
  SceneObject& entry(const char* name, float height) {
    SceneObject& e = widget(name, content, {0, 0}, {0, 0}, {50, height});
    e.addComponent<Image>();
    e.addComponent<Button>();
    return e;
  }
  Rect rectOf(SceneObject& o) { return o.getComponent<UIRect>()->screenRect(); }
};

TEST_F(ListTest, ActiveChildrenStackFromTheTopWithSpacing) {
  SceneObject& a = entry("A", 30);
  SceneObject& hidden = entry("Hidden", 500);
  SceneObject& b = entry("B", 40);
  SceneObject& c = entry("C", 20);
  hidden.setActive(false);
  c.transform().setLocalScale({1, 0.5f, 1});  // takes half its height
  stack.apply();
  EXPECT_EQ(rectOf(a), (Rect{544, 315, 190, 30}));
  // 315 + 30 + 10: the inactive entry adds neither its height nor a gap.
  EXPECT_EQ(rectOf(b), (Rect{544, 355, 190, 40}));
  EXPECT_EQ(rectOf(c).y, 405);
  EXPECT_EQ(rectOf(c).height, 10);
  // 5 + 30 + 10 + 40 + 10 + 10 + 5
  EXPECT_FLOAT_EQ(content.getComponent<UIRect>()->sizeDelta.y, 110);
  hidden.setActive(true);
  stack.apply();
  // The 500 high entry and one more gap join in: 110 + 500 + 10, and B moves down by the same 510.
  EXPECT_FLOAT_EQ(content.getComponent<UIRect>()->sizeDelta.y, 620);
  EXPECT_EQ(rectOf(b).y, 865);
}

TEST_F(ListTest, ScrollingIsClampedToTheOverhang) {
  for (const char* n : {"A", "B", "C", "D"})
    entry(n, 40);
  collectElements(canvas);  // lays out: content 5 + 4 * 40 + 3 * 10 + 5 = 200 high
  // 200 of content less the 100 of the viewport.
  EXPECT_FLOAT_EQ(scroll.maxScroll().y, 100);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
  scroll.scrollBy({30, 60});
  EXPECT_EQ(scroll.scrollPosition, Vec2(0, 60));  // not horizontal
  scroll.scrollBy({0, 500});
  EXPECT_EQ(scroll.scrollPosition, Vec2(0, 100));
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);
  scroll.setVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(scroll.scrollPosition.y, 50);
  // 50 - 80 would be -30, which is held at the top.
  scroll.scrollBy({0, -80});
  EXPECT_FLOAT_EQ(scroll.scrollPosition.y, 0);
}

TEST_F(ListTest, EntriesScrolledOutOfTheViewportAreClippedAndNotTouched) {
  entry("A", 40);
  SceneObject& b = entry("B", 40);
  entry("C", 40);
  SceneObject& d = entry("D", 40);
  stack.apply();
  // D moves from y 465 to 365 and B from 365 to 265, so B ends at 305, just above the viewport's
  // top at 310.
  scroll.scrollBy({0, 100});
  const auto elements = collectElements(canvas);
  // D now shows at the bottom of the view, B above the top edge.
  EXPECT_EQ(rectOf(d).y + 40, 405);
  EXPECT_EQ(rectOf(b).y + 40, 305);
  EXPECT_EQ(hitTest(elements, {600, 390}).object, &d);
  const UiHit above = hitTest(elements, {600, 300});  // on B, but outside the viewport
  EXPECT_EQ(above.object, nullptr);
  for (const UiElement& e : elements) {
    if (e.object == &b) {
      EXPECT_EQ(e.clip, (Rect{540, 310, 200, 100}));
    }
  }
}

TEST_F(ListTest, AStackedContentStretchedBetweenAnchorsFitsToo) {
  UIRect& c = *content.getComponent<UIRect>();
  c.anchorMin = {0, 0};  // spans the viewport's 100 units
  entry("A", 150);
  stack.padding = {};
  stack.apply();
  // A stretched rectangle adds sizeDelta to its anchor span, so a height of 150 needs 150 - 100.
  EXPECT_FLOAT_EQ(c.sizeDelta.y, 50);
  EXPECT_FLOAT_EQ(c.size().y, 150);
}

}  // namespace
}  // namespace zf::test
