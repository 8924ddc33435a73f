/*
 * Turns SDL events into the game's named buttons and axes and into UI pointers. handle() sorts
 * events by device. Keyboard and mouse share one input source, while each controller has its own
 * and can be released alone. A captured mouse aims and fires; a free one is UI pointer 0, and
 * fingers take the numbers from 1. Presses are remembered in sets and flags, so a release passes
 * on only if its press did, even when blocking began in between. setWindowSize() supplies the
 * scale for pointer positions.
 */
#include "platform/desktop/DesktopInput.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/input/InputSystem.h"
#include "core/ui/UiInput.h"

namespace zf {

namespace {
// The button a key stands for, or null. Both shift keys give the same one, which is why key()
// looks at all held keys before releasing it.
const char* buttonOfKey(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_SPACE:
      return "Jump";
    case SDL_SCANCODE_C:
      return "Cover";
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return "Sprint";
    case SDL_SCANCODE_R:
      return "R";
    case SDL_SCANCODE_Q:
      return "Q";
    case SDL_SCANCODE_E:
      return "Change";
    case SDL_SCANCODE_H:
      return "Aidkit";
    case SDL_SCANCODE_ESCAPE:
      return "Pause";
    default:
      return nullptr;
  }
}

// Keys that feed the two movement axes; they have no button name, so key() asks for them
// separately.
bool isMoveKey(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_W:
    case SDL_SCANCODE_A:
    case SDL_SCANCODE_S:
    case SDL_SCANCODE_D:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
      return true;
    default:
      return false;
  }
}

// No name appears twice here or on the triggers, so a pad's release can be passed on directly,
// without the check key() makes.
const char* buttonOfPad(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "Jump";
    case SDL_CONTROLLER_BUTTON_B:
      return "Cover";
    case SDL_CONTROLLER_BUTTON_X:
      return "R";
    case SDL_CONTROLLER_BUTTON_Y:
      return "Change";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "Q";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "Aim Shoulder";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return "Sprint";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "Aidkit";
    case SDL_CONTROLLER_BUTTON_START:
      return "Pause";
    default:
      return nullptr;
  }
}

// A stick's axis in [-1, 1] with the dead zone cut out and the rest stretched back to full range.
float stick(Sint16 raw) {
  // The raw range is lopsided: -32768 / 32767 falls just below -1 and is clamped.
  const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
  const float a = std::abs(v);
  if (a < DesktopInput::kStickDeadZone) return 0;
  // With a dead zone d the output starts at 0 just past d and reaches (1 - d) / (1 - d) = 1 at
  // full tilt, so there is no jump at the edge. The sign is put back at the end.
  return std::copysign((a - DesktopInput::kStickDeadZone) / (1 - DesktopInput::kStickDeadZone), v);
}
}  // namespace

DesktopInput::DesktopInput(InputSystem& input, UiInput& ui) : m_input(input), m_ui(ui) {}

// Closes the controllers still open; those unplugged earlier were closed by controllerRemoved().
DesktopInput::~DesktopInput() {
  for (auto& [id, c] : m_controllers)
    SDL_GameControllerClose(c.handle);
}

// Mouse events come in window units, the UI works in drawable pixels: 800 units over 1600 pixels
// give a scale of 2. Sizes below 1 count as 1, which keeps the division valid for an empty window.
void DesktopInput::setWindowSize(int windowWidth, int windowHeight, int drawableWidth,
                                 int drawableHeight) {
  m_drawableW = std::max(drawableWidth, 1);
  m_drawableH = std::max(drawableHeight, 1);
  m_scaleX = static_cast<float>(m_drawableW) / static_cast<float>(std::max(windowWidth, 1));
  m_scaleY = static_cast<float>(m_drawableH) / static_cast<float>(std::max(windowHeight, 1));
}

// Lets go of what the mouse holds before the mode changes. The release event will be read under
// the new mode: a Fire1 pressed while captured would never end if its release came in as a UI
// click.
void DesktopInput::setMouseCaptured(bool captured) {
  if (captured == m_captured) return;
  for (const std::string& b : m_mouseHeld)
    m_input.setButton(b, false);
  m_mouseHeld.clear();
  if (m_uiMouseDown) {
    m_ui.pointerUp(m_mouseX, m_mouseY, 0);
    m_uiMouseDown = false;
  }
  m_captured = captured;
}

// Answers whether the capture changed, so the caller switches SDL's mouse mode only then.
// `allowed` going false frees the mouse for a while without touching m_freed, so capture returns
// once the console or dialog closes.
bool DesktopInput::updateCapture(bool playing, bool allowed) {
  // The player's wish for a free cursor ends with play; the next round starts captured.
  if (!playing) m_freed = false;
  const bool capture = playing && allowed && !m_freed;
  if (capture == m_captured) return false;
  setMouseCaptured(capture);
  return true;
}

// Used when key releases may go elsewhere, as on lost focus. Keyboard and mouse are released as
// one source, controllers keep what they hold, and pointers still down are lifted. With the sets
// emptied, a late release event finds nothing and is ignored.
void DesktopInput::releaseAll() {
  m_keys.clear();
  m_input.releaseSource(InputSystem::kDevice);
  m_mouseHeld.clear();
  if (m_uiMouseDown) {
    m_ui.pointerUp(m_mouseX, m_mouseY, 0);
    m_uiMouseDown = false;
  }
  for (auto& [id, pointer] : m_fingers)
    m_ui.pointerUp(m_mouseX, m_mouseY, pointer);
  m_fingers.clear();
}

void DesktopInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // Blocking stops presses only. Releases below go through, so that a key held when the block
      // began does not stick.
      if (!e.key.repeat && !m_keyboardBlocked) key(e.key.keysym.scancode, true);
      break;
    case SDL_KEYUP:
      key(e.key.keysym.scancode, false);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also makes mouse events out of touches; these are dropped here and below, because
      // finger() already handles the touch.
      if (e.button.which != SDL_TOUCH_MOUSEID) mouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) mouseMotion(e.motion);
      break;
    case SDL_MOUSEWHEEL:
      // The wheel scrolls the UI, so it counts only while the cursor is free. A flipped device
      // reports the opposite sign, which is turned back.
      if (e.wheel.which != SDL_TOUCH_MOUSEID && !m_captured && !m_mouseBlocked) {
        const float notches = static_cast<float>(
            e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        if (notches != 0) m_ui.wheel(m_mouseX, m_mouseY, notches);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // Down, motion and up share one handler, which tells them apart by type.
      finger(e.tfinger);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      controllerAdded(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      controllerRemoved(e.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      controllerAxis(e.caxis);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      controllerButton(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default:
      break;
  }
}

void DesktopInput::key(SDL_Scancode code, bool down) {
  if (code == SDL_SCANCODE_LALT || code == SDL_SCANCODE_RALT) {
    // Each press flips between a free and a captured cursor; the next updateCapture() acts on it.
    // Repeats are filtered in handle(), or holding Alt would keep flipping.
    if (down) m_freed = !m_freed;
    return;
  }
  const char* button = buttonOfKey(code);
  if (!button && !isMoveKey(code)) return;
  if (down) {
    // Recorded before the states below are worked out, since both are derived from the whole set.
    m_keys.insert(code);
  } else if (!m_keys.erase(code)) {
    return;  // pressed while blocked, or before the window had focus
  }
  if (button) {
    bool held = false;
    // With both shift keys down, letting go of one leaves the other in the set and Sprint stays
    // held. Names are compared as text, not by pointer.
    for (SDL_Scancode k : m_keys)
      if (const char* b = buttonOfKey(k); b && std::string_view(b) == button) held = true;
    m_input.setButton(button, held);
  } else {
    updateMoveAxes();
  }
}

// Works the axes out anew from the held keys. Opposite keys cancel, D and A giving 1 - 1 = 0, and
// two keys for one direction still give 1: D with the right arrow is 1, not 2.
void DesktopInput::updateMoveAxes() {
  auto held = [&](SDL_Scancode a, SDL_Scancode b) {
    return m_keys.count(a) || m_keys.count(b) ? 1.0f : 0.0f;
  };
  m_input.setAxis("Horizontal", held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) -
                                    held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT));
  m_input.setAxis("Vertical",
                  held(SDL_SCANCODE_W, SDL_SCANCODE_UP) - held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN));
}

void DesktopInput::mouseButton(const SDL_MouseButtonEvent& e, bool down) {
  // Updated even for ignored buttons, because wheel() and later pointer calls use the last known
  // position.
  m_mouseX = toPixelsX(static_cast<float>(e.x));
  m_mouseY = toPixelsY(static_cast<float>(e.y));
  if (m_captured) {
    const char* button = e.button == SDL_BUTTON_LEFT    ? "Fire1"
                         : e.button == SDL_BUTTON_RIGHT ? "Aim"
                                                        : nullptr;
    if (!button) return;
    if (down && !m_mouseBlocked) {
      m_mouseHeld.insert(button);
      // Reached only while captured, so a press on the UI never fires a shot.
      m_input.setButton(button, true);
    } else if (!down && m_mouseHeld.erase(button)) {
      m_input.setButton(button, false);
    }
    return;
  }
  if (e.button != SDL_BUTTON_LEFT) return;
  if (down && !m_mouseBlocked) {
    m_uiMouseDown = true;
    // The flag set with the press makes sure that each pointerDown gets one pointerUp: from the
    // release below, a capture change or releaseAll().
    m_ui.pointerDown(m_mouseX, m_mouseY, 0);
  } else if (!down && m_uiMouseDown) {
    m_uiMouseDown = false;
    m_ui.pointerUp(m_mouseX, m_mouseY, 0);
  }
}

// While captured, the relative motion turns the view; the position means little then.
void DesktopInput::mouseMotion(const SDL_MouseMotionEvent& e) {
  m_mouseX = toPixelsX(static_cast<float>(e.x));
  m_mouseY = toPixelsY(static_cast<float>(e.y));
  if (m_captured) {
    if (m_mouseBlocked) return;
    // Screen y grows downward; the camera's axis is up positive.
    m_input.addAxisDelta("Mouse X", static_cast<float>(e.xrel) * kMouseAxisPerPixel);
    m_input.addAxisDelta("Mouse Y", -static_cast<float>(e.yrel) * kMouseAxisPerPixel);
    return;
  }
  // The UI hears of moves only while the button is down, as a drag; hovering is not reported.
  if (m_uiMouseDown) m_ui.pointerMove(m_mouseX, m_mouseY, 0);
}

void DesktopInput::finger(const SDL_TouchFingerEvent& e) {
  // SDL gives finger positions as fractions of the window, so 0.5 on a drawable 1600 wide is pixel
  // 800.
  const float x = e.x * static_cast<float>(m_drawableW);
  const float y = e.y * static_cast<float>(m_drawableH);
  auto it = m_fingers.find(e.fingerId);
  if (e.type == SDL_FINGERDOWN) {
    // A finger put down while blocked is never recorded, so its moves and lift are ignored too.
    // One already down is followed to its end.
    if (m_mouseBlocked || it != m_fingers.end()) return;
    // The smallest pointer number not in use; 0 is the mouse's.
    int pointer = 1;
    // Starts over after each hit, since the numbers in the map come in no fixed order. With 2 and
    // 1 in use, the first pass moves 1 to 2, the second 2 to 3, and the third finds 3 free.
    for (bool taken = true; taken;) {
      taken = false;
      for (auto& [id, p] : m_fingers)
        if (p == pointer) {
          taken = true;
          ++pointer;
        }
    }
    m_fingers[e.fingerId] = pointer;
    m_ui.pointerDown(x, y, pointer);
  } else if (it != m_fingers.end()) {
    if (e.type == SDL_FINGERMOTION) {
      m_ui.pointerMove(x, y, it->second);
    } else {
      m_ui.pointerUp(x, y, it->second);
      // Frees the number for the next finger.
      m_fingers.erase(it);
    }
  }
}

// Takes a device index, which is valid only for the added event; later events carry the instance
// id, so that is the key of the map.
void DesktopInput::controllerAdded(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // Opening a controller twice only raises SDL's reference count; closing gives the extra
  // reference back and leaves the stored handle open.
  if (m_controllers.count(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  m_controllers[id] = {pad, m_input.newSource()};
}

void DesktopInput::controllerRemoved(SDL_JoystickID id) {
  auto it = m_controllers.find(id);
  if (it == m_controllers.end()) return;
  // Unplugging sends no button releases that could be relied on, so everything this pad holds is
  // let go first.
  m_input.releaseSource(it->second.source);
  SDL_GameControllerClose(it->second.handle);
  m_controllers.erase(it);
}

void DesktopInput::controllerAxis(const SDL_ControllerAxisEvent& e) {
  auto it = m_controllers.find(e.which);
  if (it == m_controllers.end()) return;
  Controller& c = it->second;
  auto trigger = [&](bool& state, const char* button) {
    // A trigger becomes a button at about half its travel: 16384 is still up, 16385 is held. The
    // stored state passes on only the crossings, not each small movement.
    const bool held = e.value > 16384;
    if (held == state) return;
    state = held;
    m_input.setButton(button, held, c.source);
  };
  switch (e.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      m_input.setAxis("Horizontal", stick(e.value), c.source);
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      // SDL's stick axes grow downward, while the game's vertical axes are positive up.
      m_input.setAxis("Vertical", -stick(e.value), c.source);
      break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      m_input.setAxis("Mouse X", stick(e.value) * kStickLookScale, c.source);
      break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      m_input.setAxis("Mouse Y", -stick(e.value) * kStickLookScale, c.source);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      trigger(c.leftTrigger, "Aim");
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      trigger(c.rightTrigger, "Fire1");
      break;
    default:
      break;
  }
}

// Events from a pad that was never opened, or is already removed, are ignored, as are buttons
// without a name.
void DesktopInput::controllerButton(const SDL_ControllerButtonEvent& e, bool down) {
  auto it = m_controllers.find(e.which);
  if (it == m_controllers.end()) return;
  if (const char* button = buttonOfPad(e.button))
    m_input.setButton(button, down, it->second.source);
}

}  // namespace zf
