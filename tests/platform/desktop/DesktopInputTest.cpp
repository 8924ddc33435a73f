// The desktop's devices as SDL reports them, mapped onto the touch controls and the widgets.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/input/InputSystem.h"
#include "core/object/Reflection.h"
#include "core/render/Screen.h"
#include "core/scene/Project.h"
#include "core/scene/SceneFile.h"
#include "core/ui/Selectable.h"
#include "core/ui/UiInput.h"
#include "platform/desktop/DesktopInput.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

// Counts the clicks a scene binds to it.
class ClickCounter : public Behaviour {
  ZF_COMPONENT(ClickCounter, Behaviour)
 public:
  int clicks = 0;
  void Count() { ++clicks; }
};

}  // namespace

ZF_REGISTER(ClickCounter) {
  r.method("Count", &ClickCounter::Count);
}

namespace {

SDL_Event keyEvent(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event mouseButton(int x, int y, Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class DesktopInputTest : public test::TestWorld {
 protected:
  InputSystem& input = headless.input;
  UiInput ui{world, &input};
  DesktopInput devices{input, ui};
  ClickCounter* counter = nullptr;

  DesktopInputTest() { devices.setWindowSize(1280, 720, 1280, 720); }

  void send(const SDL_Event& e) { devices.handle(e); }

  // A canvas with a 200 x 100 button in the middle of the screen whose click the scene binds to
  // a counter's operation.
  void buildMenu() {
    Project project;
    SceneFile::build(world, Json::parse(R"({"objects": [
      {"name": "Counter", "components": [{"type": "ClickCounter"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Start", "components": [
          {"type": "UIRect", "sizeDelta": [200, 100]},
          {"type": "Image"},
          {"type": "Button", "onClick": [{"target": "/Counter#ClickCounter", "method": "Count"}]}
        ]}]}]})"),
                     "menu", project);
    counter = world.find("/Counter")->getComponent<ClickCounter>();
  }
};

TEST_F(DesktopInputTest, AMouseClickOnAButtonRunsItsSceneBoundListener) {
  buildMenu();
  send(mouseMotion(300, 300, 0, 0));  // hovering touches nothing
  send(mouseButton(640, 360, SDL_BUTTON_LEFT, true));
  send(mouseMotion(650, 370, 10, 10));
  send(mouseButton(650, 370, SDL_BUTTON_LEFT, false));
  frame();
  EXPECT_EQ(counter->clicks, 1);
  // Released off the button: no click. The right button does not click.
  send(mouseButton(640, 360, SDL_BUTTON_LEFT, true));
  send(mouseMotion(100, 100, -540, -260));
  send(mouseButton(100, 100, SDL_BUTTON_LEFT, false));
  send(mouseButton(640, 360, SDL_BUTTON_RIGHT, true));
  send(mouseButton(640, 360, SDL_BUTTON_RIGHT, false));
  frame();
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(DesktopInputTest, TouchesAndHighDensityWindowsReachTheButtonAtItsPixels) {
  buildMenu();
  // A finger in the middle of the window (coordinates 0 to 1).
  send(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  send(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  frame();
  EXPECT_EQ(counter->clicks, 1);
  // Window points at half the drawable's pixels: (320, 180) is the screen's middle.
  devices.setWindowSize(640, 360, 1280, 720);
  send(mouseButton(320, 180, SDL_BUTTON_LEFT, true));
  send(mouseButton(320, 180, SDL_BUTTON_LEFT, false));
  frame();
  EXPECT_EQ(counter->clicks, 2);
  // A blocked mouse (an overlay over it) clicks nothing.
  devices.setBlocked(true, false);
  send(mouseButton(320, 180, SDL_BUTTON_LEFT, true));
  send(mouseButton(320, 180, SDL_BUTTON_LEFT, false));
  frame();
  EXPECT_EQ(counter->clicks, 2);
}

TEST_F(DesktopInputTest, KeysHoldTheirButtonsAndMoveTheAxes) {
  struct Case {
    SDL_Scancode key;
    const char* button;
  };
  const Case cases[] = {{SDL_SCANCODE_SPACE, "Jump"},    {SDL_SCANCODE_C, "Cover"},
                        {SDL_SCANCODE_LSHIFT, "Sprint"}, {SDL_SCANCODE_R, "R"},
                        {SDL_SCANCODE_Q, "Q"},           {SDL_SCANCODE_E, "Change"},
                        {SDL_SCANCODE_H, "Aidkit"},      {SDL_SCANCODE_ESCAPE, "Pause"}};
  for (const Case& c : cases) {
    send(keyEvent(c.key, true));
    frame();
    EXPECT_TRUE(input.getButtonDown(c.button)) << c.button;
    send(keyEvent(c.key, true, true));  // the key's repeats are not presses
    frame();
    EXPECT_TRUE(input.getButton(c.button)) << c.button;
    EXPECT_FALSE(input.getButtonDown(c.button)) << c.button;
    send(keyEvent(c.key, false));
    frame();
    EXPECT_TRUE(input.getButtonUp(c.button)) << c.button;
  }
  // Both shift keys hold Sprint: it stays held until the last lets go.
  send(keyEvent(SDL_SCANCODE_LSHIFT, true));
  send(keyEvent(SDL_SCANCODE_RSHIFT, true));
  send(keyEvent(SDL_SCANCODE_LSHIFT, false));
  frame();
  EXPECT_TRUE(input.getButton("Sprint"));
  send(keyEvent(SDL_SCANCODE_RSHIFT, false));

  send(keyEvent(SDL_SCANCODE_W, true));
  send(keyEvent(SDL_SCANCODE_D, true));
  frame();
  EXPECT_EQ(input.getAxis("Vertical"), 1);
  EXPECT_EQ(input.getAxis("Horizontal"), 1);
  send(keyEvent(SDL_SCANCODE_A, true));  // left and right cancel out
  send(keyEvent(SDL_SCANCODE_W, false));
  send(keyEvent(SDL_SCANCODE_DOWN, true));
  frame();
  EXPECT_EQ(input.getAxis("Horizontal"), 0);
  EXPECT_EQ(input.getAxis("Vertical"), -1);
  // Focus lost: everything lets go.
  devices.releaseAll();
  frame();
  EXPECT_EQ(input.getAxis("Vertical"), 0);
  EXPECT_FALSE(input.getButton("Sprint"));
}

TEST_F(DesktopInputTest, AKeyboardBlockedByTheConsoleStillLetsGo) {
  send(keyEvent(SDL_SCANCODE_SPACE, true));
  frame();
  devices.setBlocked(false, true);
  send(keyEvent(SDL_SCANCODE_R, true));  // typed into the console
  send(keyEvent(SDL_SCANCODE_SPACE, false));
  frame();
  EXPECT_FALSE(input.getButton("R"));
  EXPECT_FALSE(input.getButton("Jump"));
  devices.setBlocked(false, false);
  send(keyEvent(SDL_SCANCODE_R, false));  // its release was never a press
  frame();
  EXPECT_FALSE(input.getButtonUp("R"));
}

TEST_F(DesktopInputTest, ACapturedMouseTurnsTheCameraAndFires) {
  buildMenu();
  devices.setMouseCaptured(true);
  send(mouseMotion(0, 0, 4, -2));
  send(mouseButton(640, 360, SDL_BUTTON_LEFT, true));
  send(mouseButton(640, 360, SDL_BUTTON_RIGHT, true));
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 4 * DesktopInput::kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), 2 * DesktopInput::kMouseAxisPerPixel);  // up is +
  EXPECT_TRUE(input.getButton("Fire1"));
  EXPECT_TRUE(input.getButton("Aim"));
  frame();
  EXPECT_EQ(input.getAxis("Mouse X"), 0);  // motion counts for one frame
  // Letting the mouse free lets go of what it held; the widgets never saw it.
  devices.setMouseCaptured(false);
  frame();
  EXPECT_FALSE(input.getButton("Fire1"));
  EXPECT_FALSE(input.getButton("Aim"));
  EXPECT_EQ(counter->clicks, 0);
  // Alt flips the player's wish to free the cursor.
  EXPECT_FALSE(devices.cursorFreed());
  send(keyEvent(SDL_SCANCODE_LALT, true));
  EXPECT_TRUE(devices.cursorFreed());
}

// A tap is a click however short it is: on a pick-up card (a button in a scroll view) and on an
// on-screen button, by mouse and by finger, pressed and released between two frames or across
// frames.
TEST_F(DesktopInputTest, ShortTapsOnCardsAndOnScreenButtonsAreNeverLost) {
  Project project;
  SceneFile::build(world, Json::parse(R"({"objects": [
    {"name": "Counter", "components": [{"type": "ClickCounter"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "List", "components": [
        {"type": "UIRect", "anchoredPosition": [-200, 0], "sizeDelta": [200, 200]},
        {"type": "ScrollRect", "content": "./Viewport/Content#UIRect", "viewport": "./Viewport#UIRect"}],
       "children": [{"name": "Viewport", "components": [
          {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image"}],
         "children": [{"name": "Content", "components": [
            {"type": "UIRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
             "sizeDelta": [0, 0]},
            {"type": "VerticalLayout", "controlChildWidth": true, "fitHeight": true}],
           "children": [{"name": "Rifle", "components": [
              {"type": "UIRect", "sizeDelta": [0, 56]}, {"type": "Image"},
              {"type": "Button", "onClick": [{"target": "/Counter#ClickCounter", "method": "Count"}]}]}]}]}]},
      {"name": "Jump", "components": [
        {"type": "UIRect", "anchoredPosition": [300, 0], "sizeDelta": [100, 100]}, {"type": "Image"},
        {"type": "TouchButton", "button": "Jump"}]}]}]})"),
                   "taps", project);
  counter = world.find("/Counter")->getComponent<ClickCounter>();
  frame();  // laid out
  const UiHit card = ui.hitTest(640 - 200, 360 - 100 + 28);
  ASSERT_TRUE(card.control) << (card.object ? card.object->name : "nothing");
  ASSERT_EQ(card.control->object().name, "Rifle");
  struct Tap {
    const char* what;
    bool finger;
    int framesHeld;  // frames drawn between the press and the release
  };
  const Tap taps[] = {{"mouse, within a frame", false, 0}, {"mouse, across a frame", false, 1},
                      {"mouse, held", false, 20},          {"finger, within a frame", true, 0},
                      {"finger, across a frame", true, 1}, {"finger, held", true, 20}};
  auto press = [&](const Tap& t, float x, float y, bool down) {
    if (t.finger)
      send(finger(down ? SDL_FINGERDOWN : SDL_FINGERUP, 3, x / 1280, y / 720));
    else
      send(mouseButton(static_cast<int>(x), static_cast<int>(y), SDL_BUTTON_LEFT, down));
  };
  for (const Tap& t : taps) {
    const int clicks = counter->clicks;
    press(t, 440, 288, true);
    for (int i = 0; i < t.framesHeld; ++i)
      frame();
    press(t, 440, 288, false);
    frame();
    EXPECT_EQ(counter->clicks, clicks + 1) << "card, " << t.what;

    // The on-screen button is down for one frame and up in a later one.
    int downs = 0, ups = 0;
    press(t, 940, 360, true);
    for (int i = 0; i < t.framesHeld; ++i) {
      frame();
      downs += input.getButtonDown("Jump");
    }
    press(t, 940, 360, false);
    for (int i = 0; i < 3; ++i) {
      frame();
      downs += input.getButtonDown("Jump");
      ups += input.getButtonUp("Jump");
    }
    EXPECT_EQ(downs, 1) << "on-screen button, " << t.what;
    EXPECT_EQ(ups, 1) << "on-screen button, " << t.what;
  }
}

TEST_F(DesktopInputTest, PlayCapturesTheMouseAndAResumedMatchTakesItAgain) {
  // One frame each, in order: Alt pressed before it, what the frame is, the capture after it.
  struct Step {
    const char* what;
    bool alt, playing, allowed, captured;
  };
  const Step steps[] = {
      {"a match starts", false, true, true, true},
      {"Alt frees the mouse for the on-screen buttons", true, true, true, false},
      {"the console opens over the freed mouse", false, true, false, false},
      {"it closes: still freed", false, true, true, false},
      {"paused with the on-screen button", false, false, true, false},
      {"RESUME", false, true, true, true},
      {"focus lost", false, true, false, false},
      {"focus back", false, true, true, true},
      {"Alt pressed in the pause panel", true, false, true, false},
      {"RESUME after it", false, true, true, true},
      {"Alt, then back to the lobby", true, true, true, false},
      {"the lobby", false, false, true, false},
      {"the next match", false, true, true, true},
  };
  for (const Step& s : steps) {
    if (s.alt) {
      send(keyEvent(SDL_SCANCODE_LALT, true));
      send(keyEvent(SDL_SCANCODE_LALT, false));
    }
    const bool before = devices.mouseCaptured();
    EXPECT_EQ(devices.updateCapture(s.playing, s.allowed), before != s.captured) << s.what;
    EXPECT_EQ(devices.mouseCaptured(), s.captured) << s.what;
  }
}

}  // namespace
}  // namespace zf
