#pragma once
// The desktop's devices mapped onto the touch controls and the widget tree:
//   keyboard    W A S D (and the arrows) the axes "Horizontal" / "Vertical"; Space "Jump",
//               C "Cover", Shift "Sprint", R "R", Q "Q", E "Change", H "Aidkit", Esc "Pause";
//               Alt frees the captured mouse (and captures it again)
//   mouse       captured (while playing): motion the camera axes "Mouse X" / "Mouse Y", the left
//               button "Fire1", the right "Aim"; free (menus, the console, dialogs): the left
//               button and drags are pointer 0 on the widget tree, the wheel scrolls
//   touch       each finger a pointer of its own (1, 2, ...) on the widget tree
//   controllers the left stick the movement axes, the right the camera axes, the right trigger
//               "Fire1", the left "Aim", A "Jump", B "Cover", X "R", Y "Change", LB "Q",
//               RB "Aim Shoulder", the left stick's click "Sprint", Back "Aidkit", Start "Pause"
// Window coordinates become drawable pixels through the drawable size (high-density screens).
#include <SDL.h>

#include <map>
#include <set>
#include <string>

namespace zf {

class InputSystem;
class UiInput;

class DesktopInput {
 public:
  static constexpr float kMouseAxisPerPixel = 0.05f;  // axis units per pixel moved
  static constexpr float kStickDeadZone = 0.2f;
  static constexpr float kStickLookScale = 0.5f;  // the right stick's full tilt, in axis units

  DesktopInput(InputSystem& input, UiInput& ui);
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  void setWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Whether the mouse turns the camera. Switching lets go of the mouse's buttons.
  void setMouseCaptured(bool captured);
  bool mouseCaptured() const { return m_captured; }
  // Alt flips it while playing; the mouse is captured only while it is false.
  bool cursorFreed() const { return m_freed; }
  // Once a frame: captures the mouse while `playing` (a match runs, not paused) and `allowed` (the
  // window has focus, no console or modal dialog over it) unless Alt freed it. Out of play Alt's
  // freeing is forgotten, so a resumed or new match takes the mouse again. True when the capture
  // changed.
  bool updateCapture(bool playing, bool allowed);
  // While blocked (an overlay has the mouse or the keyboard) presses are not passed on; releases
  // always are, so nothing stays held.
  void setBlocked(bool mouse, bool keyboard) {
    m_mouseBlocked = mouse;
    m_keyboardBlocked = keyboard;
  }

  void handle(const SDL_Event& event);
  // Lets go of every key, button and pointer (focus lost, the console opened).
  void releaseAll();

 private:
  void key(SDL_Scancode code, bool down);
  void updateMoveAxes();
  void mouseButton(const SDL_MouseButtonEvent& e, bool down);
  void mouseMotion(const SDL_MouseMotionEvent& e);
  void finger(const SDL_TouchFingerEvent& e);
  void controllerAdded(int deviceIndex);
  void controllerRemoved(SDL_JoystickID id);
  void controllerAxis(const SDL_ControllerAxisEvent& e);
  void controllerButton(const SDL_ControllerButtonEvent& e, bool down);
  float toPixelsX(float x) const { return x * m_scaleX; }
  float toPixelsY(float y) const { return y * m_scaleY; }

  InputSystem& m_input;
  UiInput& m_ui;
  float m_scaleX = 1, m_scaleY = 1;
  int m_drawableW = 1280, m_drawableH = 720;
  bool m_captured = false, m_freed = false;
  bool m_mouseBlocked = false, m_keyboardBlocked = false;
  std::set<SDL_Scancode> m_keys;      // held keys that map to something
  bool m_uiMouseDown = false;         // pointer 0 is down on the widget tree
  float m_mouseX = 0, m_mouseY = 0;   // drawable pixels
  std::set<std::string> m_mouseHeld;  // game buttons the mouse holds
  std::map<SDL_FingerID, int> m_fingers;
  struct Controller {
    SDL_GameController* handle = nullptr;
    int source = 0;
    bool leftTrigger = false, rightTrigger = false;
  };
  std::map<SDL_JoystickID, Controller> m_controllers;
};

}  // namespace zf
