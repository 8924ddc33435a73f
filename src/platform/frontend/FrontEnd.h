#pragma once
// What the program asks of a window's front end: systems for the world in place of the headless
// ones, and the frames it drives. The desktop one (SDL, OpenGL, Dear ImGui) lives in a module of
// its own that only window runs load (DesktopModule.h), so a headless run never maps SDL and the
// libraries under it.
#include <functional>
#include <string>

#include "platform/frontend/DrawCounts.h"

namespace zf {

class AndroidHostSim;
class AudioBackend;
class InputSystem;
class QuickGameHostSim;
class RenderSystem;
class UiInput;
class World;

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Systems for the world, in place of the headless RenderSystem and audio recorder.
  virtual RenderSystem& renderer() = 0;
  virtual AudioBackend& audio() = 0;
  // Connects the devices, the UI pass and the dialogs to a world. The hosts may be null;
  // `adCards`: interstitials and banners as cards that take taps, not notices.
  virtual void attach(World& world, InputSystem& input, UiInput& ui, AndroidHostSim* android,
                      QuickGameHostSim* quickGame, bool adCards) = 0;
  // Forgets the world and the hosts (before they are destroyed).
  virtual void detach() = 0;
  // What the console overlay's lines are run by; its answers are printed back.
  virtual void setConsole(std::function<std::string(const std::string&)> run) = 0;

  // Paces, handles events and starts the frame; answers the real seconds since the last one.
  virtual double beginFrame() = 0;
  // What goes over the frame, the screenshot when due, then shows the frame.
  virtual void endFrame() = 0;
  // Runs the lines typed into the console overlay; call between frames.
  virtual void runConsoleLines() = 0;

  virtual bool closeRequested() const = 0;
  // The screenshot was written (or failed: screenshotError() says why).
  virtual bool screenshotDone() const = 0;
  virtual const std::string& screenshotError() const = 0;
  // What the last frame drew.
  virtual DrawCounts drawCounts() const = 0;
};

}  // namespace zf
