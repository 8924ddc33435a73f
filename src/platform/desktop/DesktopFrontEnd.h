#pragma once
// The desktop front end around the world: the window, the OpenGL renderer, the Dear ImGui UI
// pass, the sound device, the devices' input, the host dialogs, the console overlay (the
// backquote key) and screenshots. The program makes one instead of the headless systems and
// drives its frames:
//
//   DesktopFrontEnd desktop(settings);            // window, GL, ImGui, sound
//   engine.setInput(input); engine.setRender(desktop.renderer()); engine.setAudio(desktop.audio());
//   desktop.attach(world, input, ui, &androidHost, &quickGameHost);
//   while (!desktop.closeRequested()) {
//     const double dt = desktop.beginFrame();      // pace, events, screen size, UI frame
//     world.tick(dt);                              // draws the scene and the widget tree
//     desktop.endFrame();                          // dialogs, console, screenshot, show
//     desktop.runConsoleLines();                   // lines typed in the overlay
//   }
//
// This header names no SDL, GL or ImGui type. The program itself reaches this class only as a
// FrontEnd, through the desktop module (platform/frontend/DesktopModule.h); tests and the
// benchmarks link it directly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/DesktopError.h"
#include "platform/desktop/FramePacer.h"
#include "platform/frontend/DesktopSettings.h"
#include "platform/frontend/DrawCounts.h"
#include "platform/frontend/FrontEnd.h"

namespace zf {

class DesktopFrontEnd : public FrontEnd {
 public:
  // Throws DesktopError when no window can be opened.
  explicit DesktopFrontEnd(DesktopSettings settings);
  ~DesktopFrontEnd() override;
  DesktopFrontEnd(const DesktopFrontEnd&) = delete;
  DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

  // Systems for the world, in place of the headless RenderSystem and audio recorder.
  RenderSystem& renderer() override;
  AudioBackend& audio() override;

  // Connects the devices, the UI pass and the dialogs to a world. The hosts may be null;
  // `adCards`: interstitials and banners as cards that take taps, not notices (HostDialogs.h).
  void attach(World& world, InputSystem& input, UiInput& ui, AndroidHostSim* android,
              QuickGameHostSim* quickGame, bool adCards = false) override;
  // Forgets the world and the hosts (before they are destroyed); the held requests are let go.
  void detach() override;
  // What the overlay's lines are run by (the program's console); its answers are printed back.
  void setConsole(std::function<std::string(const std::string&)> run) override;

  // Waits for the frame-rate cap, handles the window's events and starts the UI frame; answers
  // the real seconds since the last frame, at most 0.1.
  double beginFrame() override;
  // Dialogs and console over the frame, the screenshot when due, then shows the frame.
  void endFrame() override;
  // Runs the lines typed into the console overlay; call between frames.
  void runConsoleLines() override;

  // The window was closed (or the program was asked to quit through it).
  bool closeRequested() const override;
  // The screenshot was written (or failed: screenshotError() says why).
  bool screenshotDone() const override;
  const std::string& screenshotError() const override;

  // Keeps the next frame's picture (RGB, rows from the top, drawable size) for captured().
  void captureNextFrame();
  const std::vector<std::uint8_t>& captured() const;
  int capturedWidth() const;
  int capturedHeight() const;

  void setMaxFps(int fps);
  // What the last frame drew, the scene and the UI.
  DrawCounts drawCounts() const override;
  // What paces beginFrame(); tests replace its clock.
  FramePacer& pacer();
  bool consoleOpen() const;
  void setConsoleOpen(bool open);
  bool mouseCaptured() const;

 private:
  void shutdown();
  struct State;
  std::unique_ptr<State> m;
};

}  // namespace zf
