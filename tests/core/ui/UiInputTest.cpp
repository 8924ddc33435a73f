/*
 * Checks how pointer events become clicks, drags, scrolling and input axes. The pointer functions
 * queue events in the input system until frame(), while handle() acts at once, so a test picks the
 * one that suits what it measures. A press settles which control gets the pointer, and later moves
 * and the release go by that. Pointer ids keep fingers apart.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/ui/Button.h"
#include "core/ui/Image.h"
#include "core/ui/ScrollRect.h"
#include "core/ui/Slider.h"
#include "core/ui/Toggle.h"
#include "core/ui/TouchButton.h"
#include "core/ui/TouchStick.h"
#include "core/ui/UiFixture.h"
#include "core/ui/UiInput.h"
#include "core/ui/VerticalLayout.h"

namespace zf::test {
namespace {

class UiInputTest : public UiFixture {
 protected:
  UiInput ui{world, &input};
  int clicks = 0;

  // A button 200 x 100 around `centre` (screen pixels).
  Button& button(const char* name, Vec2 centre) {
    // Turns screen pixels into an offset from the screen's centre with y upwards: (1100, 600)
    // becomes (460, -240).
    SceneObject& o = widget(name, {centre.x - 640, 360 - centre.y}, {200, 100});
    o.addComponent<Image>();
    Button& b = o.addComponent<Button>();
    b.onClick.addListener([this] { ++clicks; });
    return b;
  }
  // The input name decides which button of the input system the control drives; the object's name
  // plays no part in that.
  TouchButton& touchButton(const char* name, const char* inputName, Vec2 centre) {
    SceneObject& o = widget(name, {centre.x - 640, 360 - centre.y}, {100, 100});
    o.addComponent<Image>();
    TouchButton& b = o.addComponent<TouchButton>();
    b.button = inputName;
    return b;
  }
};

TEST_F(UiInputTest, AButtonClicksWhenTheTouchComesUpOnIt) {
  button("Play", {640, 360});
  ui.pointerDown(640, 360);
  // Still inside the button, which covers 540 to 740 by 310 to 410, so small movement does not
  // spoil the click.
  ui.pointerUp(650, 370);
  EXPECT_EQ(clicks, 0);  // queued for the next frame
  frame();
  EXPECT_EQ(clicks, 1);
  ui.pointerDown(640, 360);
  ui.pointerMove(900, 360);
  ui.pointerUp(900, 360);  // released off the button
  frame();
  EXPECT_EQ(clicks, 1);
  // A click needs the press to start on the button as well.
  ui.pointerDown(100, 100);  // down elsewhere, up on it
  ui.pointerUp(640, 360);
  frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, APressedButtonShowsItsState) {
  Button& b = button("Play", {640, 360});
  // Handled directly, so the pressed state can be read without a frame in between.
  ui.handle({PointerKind::Down, 0, {640, 360}, 0});
  EXPECT_TRUE(b.isPressed());
  EXPECT_EQ(b.tint(), b.colors.pressedColor);
  ui.handle({PointerKind::Up, 0, {640, 360}, 0});
  EXPECT_FALSE(b.isPressed());
  b.interactable = false;
  EXPECT_EQ(b.tint(), b.colors.disabledColor);
}

TEST_F(UiInputTest, AToggleFlipsOnATap) {
  SceneObject& o = widget("Music", {0, 0}, {100, 100});
  o.addComponent<Image>();
  Toggle& t = o.addComponent<Toggle>();
  ui.handle({PointerKind::Down, 0, {640, 360}, 0});
  ui.handle({PointerKind::Up, 0, {640, 360}, 0});
  // A toggle starts on, so one tap turns it off.
  EXPECT_FALSE(t.isOn());
}

TEST_F(UiInputTest, ASliderFollowsTheDragAndKeepsItOffTheButtonUnder) {
  SceneObject& o = widget("Sens", {0, 0}, {200, 20});  // x 540 .. 740
  o.addComponent<Image>();
  Slider& s = o.addComponent<Slider>();
  s.maxValue = 10;
  s.wholeNumbers = true;
  // 50 of the 200 pixels is a quarter of the range of 10.
  ui.handle({PointerKind::Down, 0, {590, 360}, 0});
  EXPECT_FLOAT_EQ(s.value(), 3);  // 2.5 rounded
  // The slider keeps the pointer it was pressed with, so the position may leave the widget; beyond
  // the end the value stops at the maximum.
  ui.handle({PointerKind::Move, 0, {1000, 300}, 0});
  EXPECT_FLOAT_EQ(s.value(), 10);  // past the end, off the widget
  ui.handle({PointerKind::Move, 0, {540, 300}, 0});
  ui.handle({PointerKind::Up, 0, {540, 300}, 0});
  EXPECT_FLOAT_EQ(s.value(), 0);
}

TEST_F(UiInputTest, ATouchButtonIsDownInTheFrameThatHandlesTheTouch) {
  TouchButton& fire = touchButton("Fire", "Fire1", {1100, 600});
  ui.pointerDown(1100, 600, 1);
  frame();
  EXPECT_TRUE(input.getButtonDown("Fire1"));
  EXPECT_TRUE(fire.isHeld());
  ui.pointerMove(1300, 700, 1);  // sliding off keeps it held
  // The held state carries over, but the down edge lasts for a single frame.
  frame();
  EXPECT_TRUE(input.getButton("Fire1"));
  EXPECT_FALSE(input.getButtonDown("Fire1"));
  ui.pointerUp(1300, 700, 1);
  frame();
  EXPECT_TRUE(input.getButtonUp("Fire1"));
  // A tap within one frame is still seen: down, then up in the next frame.
  ui.pointerDown(1100, 600, 1);
  // Both events wait for the same frame. The release is held back by one frame so that code asking
  // for the down edge does not miss the tap.
  ui.pointerUp(1100, 600, 1);
  frame();
  EXPECT_TRUE(input.getButtonDown("Fire1"));
  frame();
  EXPECT_TRUE(input.getButtonUp("Fire1"));
}

TEST_F(UiInputTest, TwoFingersOnATouchButtonHoldItUntilBothLetGo) {
  TouchButton& jump = touchButton("Jump", "Jump", {200, 200});
  ui.pointerDown(200, 200, 1);
  ui.pointerDown(210, 210, 2);
  frame();
  // Finger 2 is still on the button, so it stays held.
  ui.pointerUp(200, 200, 1);
  frame();
  EXPECT_TRUE(input.getButton("Jump"));
  // Deactivating the object releases the button although finger 2 has not been lifted.
  jump.object().setActive(false);  // hiding the controls lets go
  frame();
  EXPECT_TRUE(input.getButtonUp("Jump"));
  // The late release of a finger that no longer holds anything must leave the button up.
  ui.pointerUp(210, 210, 2);
  frame();
  EXPECT_FALSE(input.getButton("Jump"));
}

TEST_F(UiInputTest, AJoystickDrivesItsAxesUpPositive) {
  SceneObject& o = widget("Move", {0, 0}, {200, 200});  // centre 640, 360; radius 100
  o.addComponent<Image>();
  SceneObject& knob = widget("Knob", o, {0.5f, 0.5f}, {0, 0}, {50, 50});
  TouchStick& stick = o.addComponent<TouchStick>();
  stick.handle = knob.getComponent<UIRect>();
  ui.pointerDown(690, 360);
  // The finger is now 50 right of and 50 above the centre; against the radius of 100 both axes
  // read 0.5. The knob's position counts y upwards, hence (50, 50).
  ui.pointerMove(690, 310);
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.5f);
  EXPECT_EQ(knob.getComponent<UIRect>()->anchoredPosition, Vec2(50, 50));
  ui.pointerMove(640, 760);  // far below: full deflection, clamped to the circle
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), -1);
  // Letting go returns the axes to zero and the stick to its centre.
  ui.pointerUp(640, 760);
  frame();
  EXPECT_EQ(input.getAxis("Vertical"), 0);
  EXPECT_EQ(stick.offset(), Vec2(0, 0));
}

TEST_F(UiInputTest, ATouchpadTurnsDragsIntoOneFrameOfAxis) {
  SceneObject& o = widget("Look", {0, 0}, {400, 400});
  o.addComponent<Image>();
  TouchStick& pad = o.addComponent<TouchStick>();
  pad.mode = StickMode::Touchpad;
  pad.horizontalAxis = "Mouse X";
  pad.verticalAxis = "Mouse Y";
  pad.sensitivity = 0.05f;
  ui.pointerDown(600, 300);
  ui.pointerMove(610, 300);
  ui.pointerMove(620, 296);
  // The two moves add up within the frame: 20 across and 4 up, times the sensitivity.
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 1);     // 20 units at 0.05
  EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), 0.2f);  // 4 units up
  frame();
  // The finger is still down but has not moved, so a touchpad axis falls back to zero where a
  // joystick would hold its value.
  EXPECT_EQ(input.getAxis("Mouse X"), 0);
}

TEST_F(UiInputTest, DraggingAListScrollsItInsteadOfClickingTheEntry) {
  SceneObject& view = widget("List", {0, 0}, {200, 100});  // y 310 .. 410
  ScrollRect& scroll = view.addComponent<ScrollRect>();
  view.addComponent<Image>();
  // The content hangs directly under the view and no viewport is assigned, so the view itself
  // takes that role.
  SceneObject& content = world.createObject("Content", &view.transform());
  UIRect& c = content.addComponent<UIRect>();
  c.anchorMin = {0, 1};
  c.anchorMax = {1, 1};
  c.pivot = {0.5f, 1};
  content.addComponent<VerticalLayout>();
  scroll.content = &c;
  for (int i = 0; i < 5; ++i) {
    SceneObject& e = widget("Entry", content, {0, 0}, {0, 0}, {0, 50});
    e.addComponent<Image>();
    e.addComponent<Button>().onClick.addListener([this] { ++clicks; });
  }
  ui.handle({PointerKind::Down, 0, {640, 390}, 0});
  ui.handle({PointerKind::Move, 0, {640, 385}, 0});  // under the threshold: still a press
  // Past the threshold the press turns into a scroll and the entry loses its click. The distance
  // counts from where the finger went down, 390 - 350 = 40, including the part below the
  // threshold.
  ui.handle({PointerKind::Move, 0, {640, 350}, 0});
  ui.handle({PointerKind::Up, 0, {640, 350}, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(scroll.scrollPosition.y, 40);
  // A positive wheel step moves back towards the top, and the position stops at 0.
  ui.handle({PointerKind::Wheel, 0, {640, 350}, 1});
  EXPECT_FLOAT_EQ(scroll.scrollPosition.y, 0);
  // A tap without movement still reaches the entry, so the earlier drag leaves nothing behind.
  ui.handle({PointerKind::Down, 0, {640, 390}, 0});
  ui.handle({PointerKind::Up, 0, {640, 390}, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, WithoutAnInputSystemEventsAreHandledAtOnce) {
  // With no input system there is no queue to wait in, so the click arrives inside pointerUp() and
  // needs no frame().
  auto direct = std::make_unique<UiInput>(world, nullptr);
  button("Play", {640, 360});
  direct->pointerDown(640, 360);
  direct->pointerUp(640, 360);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace zf::test
