/*
 * Checks how a slider limits and rounds its value, when it notifies, and how it moves its fill and
 * handle. The fixture records each notification in a list, so a test can tell a silent change from
 * an announced one.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "core/ui/Slider.h"
#include "core/ui/UiFixture.h"

namespace zf::test {
namespace {

class SliderTest : public UiFixture {
 protected:
  SceneObject& object = widget("Volume", {0, 0}, {200, 20});
  Slider& slider = object.addComponent<Slider>();
  std::vector<float> changes;

  void SetUp() override {
    slider.onValueChanged.addListener([this](float v) { changes.push_back(v); });
  }
};

TEST_F(SliderTest, TheValueIsClampedAndRounded) {
  struct Case {
    float min, max;
    bool whole;
    float set, expect;
  };
  // Rounding must not leave the range: 2.5 in [0.5, 2.5] gives 2, since 3 would lie above it. With
  // the limits reversed, as in 3 and 1, a value of 0 still ends at the lower one, 1.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2, 1},         {0, 1, false, -1, 0},
      {-5, 5, true, 2.4f, 2},      {-5, 5, true, -2.6f, -3},    {0, 10, true, 10.4f, 10},
      {0.5f, 2.5f, true, 0.6f, 1}, {0.5f, 2.5f, true, 2.5f, 2}, {3, 1, false, 0, 1},
      {2, 2, false, 7, 2},
  };
  for (const Case& c : cases) {
    slider.minValue = c.min;
    slider.maxValue = c.max;
    slider.wholeNumbers = c.whole;
    slider.setValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expect)
        << c.set << " in [" << c.min << ", " << c.max << "]" << (c.whole ? " whole" : "");
  }
}

TEST_F(SliderTest, FieldsLoadInAnyOrder) {
  // The value arrives before its range, as a scene file may list it.
  set(slider, "value", 75);
  set(slider, "maxValue", 100);
  set(slider, "wholeNumbers", true);
  // The range ends at 1 until maxValue arrives, so a value cut down on arrival would have lost the
  // 75.
  EXPECT_FLOAT_EQ(slider.value(), 75);
  // Loading fields is not a change of value, so listeners hear nothing.
  EXPECT_TRUE(changes.empty());
  const FieldInfo* f = slider.classInfo().field("value");
  EXPECT_EQ(f->write(static_cast<const Component*>(&slider), refs), Json(75.0));
}

TEST_F(SliderTest, NotifiesOnlyWhenTheValueChanges) {
  slider.setValue(0.5f);
  slider.setValue(0.5f);
  slider.setValue(3);  // clamped to 1
  slider.setValue(9);  // still 1
  // Changes the value without an entry in the list; the next call then moves it from 0.2 to 0.75
  // and is recorded.
  slider.setValueWithoutNotify(0.2f);
  slider.setNormalizedValue(0.75f);
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 1, 0.75f}));
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
  SceneObject& fill = widget("Fill", object, {0, 0}, {0, 0}, {0, 0});
  SceneObject& handle = widget("Handle", object, {0, 0}, {0, 0}, {10, 0});
  slider.fillRect = fill.getComponent<UIRect>();
  slider.handleRect = handle.getComponent<UIRect>();
  slider.minValue = 10;
  slider.maxValue = 20;
  // 12.5 lies at (12.5 - 10) / (20 - 10) = 0.25 of the range. The fill stretches from 0 to that
  // point, while both of the handle's x anchors sit on it, so the handle keeps its own width.
  slider.setValue(12.5f);
  EXPECT_EQ(fill.getComponent<UIRect>()->anchorMin, Vec2(0, 0));
  EXPECT_EQ(fill.getComponent<UIRect>()->anchorMax, Vec2(0.25f, 1));
  EXPECT_EQ(handle.getComponent<UIRect>()->anchorMin, Vec2(0.25f, 0));
  EXPECT_EQ(handle.getComponent<UIRect>()->anchorMax, Vec2(0.25f, 1));
  slider.direction = SliderDirection::TopToBottom;
  // direction is a plain field, so the visuals are refreshed by hand after it is set. From the top
  // down, a quarter covers 0.75 to 1 in y.
  slider.updateVisuals();
  EXPECT_EQ(fill.getComponent<UIRect>()->anchorMin, Vec2(0, 0.75f));
  EXPECT_EQ(fill.getComponent<UIRect>()->anchorMax, Vec2(1, 1));
}

}  // namespace
}  // namespace zf::test
