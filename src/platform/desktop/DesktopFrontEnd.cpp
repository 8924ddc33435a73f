/*
 * Runs the desktop program's frames. beginFrame paces, takes the window's events and opens an
 * ImGui frame; the scene and widget tree are drawn while it is open; endFrame lays dialogs, hints
 * and the console over them and shows the picture. The public methods work on one State object,
 * which shutdown takes apart in a fixed order. Events go through routeEvents, which keeps the
 * console's keys and hands the rest to ImGui and then to the game's devices. The world is borrowed
 * from attach until detach, so code here checks it for null.
 */
#include "platform/desktop/DesktopFrontEnd.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <chrono>
#include <cstring>

#include "core/engine/Engine.h"
#include "core/input/TouchRig.h"
#include "core/log/Log.h"
#include "core/object/World.h"
#include "core/render/Screen.h"
#include "core/ui/Canvas.h"
#include "core/ui/UiTree.h"
#include "platform/desktop/ConsoleOverlay.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/FontTexture.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/desktop/HostDialogView.h"
#include "platform/desktop/HostDialogs.h"
#include "platform/desktop/ImGuiStyle.h"
#include "platform/desktop/MouseHintView.h"
#include "platform/desktop/SaveNoticeView.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/UiFont.h"
#include "platform/desktop/UiPainter.h"

namespace zf {

// Members are built in the order written and destroyed in reverse: settings must stay ahead of
// window and pacer, whose initialisers read it after the argument has been moved in.
struct DesktopFrontEnd::State {
  explicit State(DesktopSettings s)
      : settings(std::move(s)),
        window(settings.title, settings.width, settings.height, settings.gles),
        pacer(settings.maxFps) {}

  DesktopSettings settings;
  DesktopWindow window;  // first in, last out: everything below needs its GL context
  // Which ImGui backends started; shutdown() stops only those, so it also works after a
  // constructor that failed halfway.
  bool imguiSdl = false, imguiGl = false;
  std::unique_ptr<UiFont> font;
  std::unique_ptr<FontTexture> fontTexture;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<SdlAudio> audio;
  std::unique_ptr<UiPainter> painter;
  FramePacer pacer;
  ConsoleOverlay console;
  std::function<std::string(const std::string&)> runConsole;
  bool runningConsole = false;

  World* world = nullptr;
  std::unique_ptr<DesktopInput> devices;
  std::unique_ptr<HostDialogs> dialogs;

  // True from ImGui::NewFrame until Render or EndFrame.
  bool frameOpen = false;
  bool playing = false;  // as the last updateCapture saw it
  bool closeRequested = false;
  bool shotDone = false;
  std::string shotError;
  bool captureNext = false;
  DrawCounts counts;  // the last frame's, scene and UI
  std::vector<std::uint8_t> captured;
  int capturedW = 0, capturedH = 0;
  int windowW = 1, windowH = 1, pixelW = 1, pixelH = 1;
  const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

  double now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  // Converts drawable pixels to ImGui points: a window 800 points wide with a 1600 pixel drawable
  // gives 0.5.
  float pointsPerPixel() const {
    return static_cast<float>(windowW) / static_cast<float>(std::max(pixelW, 1));
  }

  // Passes the current sizes to the screen, the renderer and the input. The renderer must exist
  // already; the world and the devices may be absent. A size of zero is raised to 1, so later
  // divisions hold.
  void updateSizes() {
    window.size(windowW, windowH);
    window.drawableSize(pixelW, pixelH);
    pixelW = std::max(pixelW, 1);
    pixelH = std::max(pixelH, 1);
    if (world) Screen::of(*world).setSize(pixelW, pixelH);
    renderer->setDrawableSize(pixelW, pixelH);
    if (devices) devices->setWindowSize(windowW, windowH, pixelW, pixelH);
  }

  // A modal dialog or an ImGui window under the cursor blocks the mouse, an open console the
  // keyboard. WantCaptureMouse is the answer ImGui worked out at its last NewFrame.
  void updateBlocking() {
    if (!devices) return;
    const bool modal = dialogs && dialogs->modal();
    devices->setBlocked(ImGui::GetIO().WantCaptureMouse || modal, console.isOpen());
  }

  void setConsoleOpen(bool open) {
    if (open == console.isOpen()) return;
    console.setOpen(open);
    // The keys held when it opened would stay held for the game.
    if (open && devices) devices->releaseAll();
    // Refreshed at once, so that events still queued behind the toggle already meet the new state.
    updateBlocking();
  }

  // Empties SDL's queue. A `continue` keeps an event from both ImGui and the game; what passes
  // goes to both, and the blocked flags decide what the devices make of it.
  void routeEvents() {
    updateBlocking();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) {
        closeRequested = true;
        continue;
      }
      if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && devices) devices->releaseAll();
      }
      if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_GRAVE) {
        // Key repeat is ignored, or holding the key would flicker the console open and shut.
        if (!e.key.repeat) setConsoleOpen(!console.isOpen());
        continue;
      }
      // The toggle key's character must not land in the input line.
      if (e.type == SDL_TEXTINPUT &&
          (std::strcmp(e.text.text, "`") == 0 || std::strcmp(e.text.text, "~") == 0))
        continue;
      // Escape closes an open console and stops here; passed on, it would also reach the game as
      // its Pause button.
      if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE &&
          console.isOpen()) {
        setConsoleOpen(false);
        continue;
      }
      ImGui_ImplSDL2_ProcessEvent(&e);
      if (devices) devices->handle(e);
    }
  }

  // Decides each frame whether the mouse belongs to the game. Runs after the events, so that a
  // change of focus, console or freed cursor counts in the same frame.
  void updateCapture() {
    if (!devices || !world) return;
    // Playing: a match's touch controls show (no end panel or loading picture covers them) and
    // the game is not paused.
    const SceneObject* controls = world->find(touch::kCanvasPath);
    const Canvas* canvas = controls ? controls->getComponent<Canvas>() : nullptr;
    playing = canvas && canvas->isActiveAndEnabled() && world->clock().timeScale() > 0;
    const bool allowed = window.focused() && !console.isOpen() && !(dialogs && dialogs->modal());
    // False means nothing changed, and SDL's mouse mode is left alone.
    if (!devices->updateCapture(playing, allowed)) return;
    const bool capture = devices->mouseCaptured();
    SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
    ImGuiIO& io = ImGui::GetIO();
    // While the mouse is captured the ImGui backend must not touch the cursor, since it would
    // otherwise set or show it again on its own each frame.
    if (capture) {
      io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    } else {
      io.ConfigFlags &= ~ImGuiConfigFlags_NoMouseCursorChange;
    }
  }

  // No hint outside play, nor when the cursor is free for another reason than the player's own
  // toggle, such as an open console.
  MouseHint mouseHint() const {
    if (!playing || !devices) return MouseHint::None;
    if (devices->mouseCaptured()) return MouseHint::Captured;
    return devices->cursorFreed() ? MouseHint::Free : MouseHint::None;
  }

  // The renderer's UI pass. It only fills ImGui's background list, which lies under every ImGui
  // window, so dialogs and console cover the game's widgets; the pixels are drawn in endFrame().
  void paintUi() {
    if (!frameOpen || !world) return;
    painter->paint(*ImGui::GetBackgroundDrawList(), collectElements(*world), renderer->guiDraws(),
                   pointsPerPixel(), world->engine().assets());
  }

  void takeScreenshotIfDue() {
    if (settings.screenshot.empty() || shotDone || !world) return;
    // The small margin absorbs rounding in summed frame times: sixty steps of 1/60 may end a hair
    // below 1 and would otherwise miss a shot due at 1.
    if (world->clock().unscaledTime() + 1e-9 < settings.screenshotAt) return;
    const auto pixels = readFramePixels(pixelW, pixelH);
    if (writePng(settings.screenshot, pixelW, pixelH, pixels, shotError)) {
      Log::info("screenshot: " + settings.screenshot + " (" + std::to_string(pixelW) + "x" +
                std::to_string(pixelH) + ")");
    }
    // Set after a failed write too, so the shot is tried once and a caller waiting for it does not
    // wait forever.
    shotDone = true;
  }
};

// Each step builds on the ones before: window and GL context, ImGui and its backends, font atlas,
// renderer, then the painter that refers to font and renderer.
DesktopFrontEnd::DesktopFrontEnd(DesktopSettings settings)
    : m(std::make_unique<State>(std::move(settings))) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  try {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the program
    io.LogFilename = nullptr;
    applyGameStyle(ImGui::GetStyle());
    m->imguiSdl = ImGui_ImplSDL2_InitForOpenGL(m->window.sdl(), m->window.context());
    m->imguiGl =
        ImGui_ImplOpenGL3_Init(epoxy_is_desktop_gl() ? "#version 330 core" : "#version 300 es");
    if (!m->imguiSdl || !m->imguiGl) throw DesktopError("the UI cannot start on this OpenGL");
    m->font = std::make_unique<UiFont>();
    // The characters must be known before rebuild() makes the atlas that is uploaded below.
    learnHostDialogTexts(*m->font, TextTable::builtIn());
    m->font->rebuild();
    // The UI's shader and buffers, then the atlas in place of the backend's four-channel one.
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    m->fontTexture = std::make_unique<FontTexture>();
    m->fontTexture->upload(*io.Fonts);
    try {
      m->renderer = std::make_unique<GlRenderer>();
    } catch (const GlError& e) {
      // Turned into a DesktopError because that is the type the module's entry point catches and
      // reports.
      throw DesktopError(e.what());
    }
    // A plain pointer is enough: State stays at one heap address, and shutdown() destroys the
    // renderer before it.
    m->renderer->setUiPass([s = m.get()] { s->paintUi(); });
    m->painter = std::make_unique<UiPainter>(*m->font, m->renderer->textures());
    m->audio = std::make_unique<SdlAudio>();
    m->updateSizes();
  } catch (...) {
    // The destructor does not run for an object whose constructor threw, so the cleanup is done
    // here.
    shutdown();
    throw;
  }
  Log::info(std::string("window: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
            ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

// Takes things down against their dependencies: the painter before the renderer whose textures it
// uses, GL objects and ImGui's backends while the window's context still exists, the ImGui context
// after its backends, then State with the window, and SDL last.
void DesktopFrontEnd::shutdown() {
  if (m->devices && m->devices->mouseCaptured()) SDL_SetRelativeMouseMode(SDL_FALSE);
  m->dialogs.reset();
  m->devices.reset();
  m->painter.reset();
  m->audio.reset();
  m->renderer.reset();
  m->fontTexture.reset();
  if (m->frameOpen) ImGui::EndFrame();
  if (m->imguiGl) ImGui_ImplOpenGL3_Shutdown();
  if (m->imguiSdl) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  m.reset();
  SDL_Quit();
}

DesktopFrontEnd::~DesktopFrontEnd() {
  shutdown();
}

RenderSystem& DesktopFrontEnd::renderer() {
  return *m->renderer;
}

AudioBackend& DesktopFrontEnd::audio() {
  return *m->audio;
}

void DesktopFrontEnd::attach(World& world, InputSystem& input, UiInput& ui, AndroidHostSim* android,
                             QuickGameHostSim* quickGame, bool adCards) {
  // Kept as a bare pointer, so detach() must come before the world is destroyed.
  m->world = &world;
  // Only notes the characters; the atlas is rebuilt, if it needs to be, by the next beginFrame().
  learnHostDialogTexts(*m->font, world.engine().project().texts);
  m->devices = std::make_unique<DesktopInput>(input, ui);
  m->dialogs = std::make_unique<HostDialogs>(android, quickGame, adCards);
  m->updateSizes();
}

// Gives the mouse back first, while the devices can still tell whether they hold it. Window,
// renderer and sound stay, ready for another attach().
void DesktopFrontEnd::detach() {
  if (m->devices && m->devices->mouseCaptured()) SDL_SetRelativeMouseMode(SDL_FALSE);
  m->dialogs.reset();
  m->devices.reset();
  m->world = nullptr;
  m->runConsole = nullptr;
}

void DesktopFrontEnd::setConsole(std::function<std::string(const std::string&)> run) {
  m->runConsole = std::move(run);
}

double DesktopFrontEnd::beginFrame() {
  const double dt = m->pacer.nextFrame();
  if (m->frameOpen) ImGui::EndFrame();  // the last frame never ended (its tick threw)
  // Done while no ImGui frame is open, because ImGui locks the atlas during one.
  if (m->font->needsRebuild()) {
    m->font->rebuild();
    m->fontTexture->upload(*ImGui::GetIO().Fonts);
  }
  // Sizes come before events, whose mouse and finger positions are scaled by them.
  m->updateSizes();
  m->routeEvents();
  m->updateCapture();
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  m->frameOpen = true;
  return dt;
}

// Does nothing without an open frame. The order matters: windows are submitted before Render(),
// and pixels are read after the UI is drawn but before the swap, when the back buffer still holds
// this picture.
void DesktopFrontEnd::endFrame() {
  if (!m->frameOpen) return;
  const ImGuiIO& io = ImGui::GetIO();
  if (m->dialogs) {
    const double t = m->now();
    m->dialogs->update(t);
    drawHostDialogs(*m->dialogs, m->world ? &m->world->engine() : nullptr, t, io.DisplaySize.x,
                    io.DisplaySize.y, m->pixelH, m->pointsPerPixel());
  }
  if (m->world) {
    Engine& e = m->world->engine();
    if (const std::string problem = e.prefs().savingProblem(); !problem.empty())
      drawSaveNotice(e.text("save.failing", {problem}), io.DisplaySize.x);
  }
  if (const MouseHint hint = m->mouseHint(); hint != MouseHint::None && m->world) {
    const char* key = hint == MouseHint::Captured ? kMouseCapturedHint : kMouseFreeHint;
    drawMouseHint(hint, m->world->engine().text(key), io.DisplaySize.x, io.DisplaySize.y);
  }
  m->console.draw(io.DisplaySize.x, io.DisplaySize.y, *m->font);
  ImGui::Render();
  m->frameOpen = false;
  glViewport(0, 0, m->pixelW, m->pixelH);
  const ImDrawData* ui = ImGui::GetDrawData();
  // Starts from the scene's counts and adds each ImGui command as one draw. ElemCount counts
  // indices, so a rectangle with 6 adds 2 triangles; callback commands draw no elements.
  m->counts = m->renderer->counts();
  for (int i = 0; i < ui->CmdListsCount; ++i)
    for (const ImDrawCmd& cmd : ui->CmdLists[i]->CmdBuffer)
      if (!cmd.UserCallback) m->counts.add(cmd.ElemCount / 3);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  m->takeScreenshotIfDue();
  if (m->captureNext) {
    m->captured = readFramePixels(m->pixelW, m->pixelH);
    m->capturedW = m->pixelW;
    m->capturedH = m->pixelH;
    m->captureNext = false;
  }
  m->window.swap();
}

void DesktopFrontEnd::runConsoleLines() {
  // A console line may itself run frames, and so lead back here; the inner call returns at once,
  // and lines entered meanwhile wait for a later call.
  if (m->runningConsole) return;
  m->runningConsole = true;
  for (const std::string& line : m->console.takeLines()) {
    m->console.print("> " + line);
    m->console.print(m->runConsole ? m->runConsole(line) : "error: no console here");
  }
  m->runningConsole = false;
}

bool DesktopFrontEnd::closeRequested() const {
  return m->closeRequested;
}

bool DesktopFrontEnd::screenshotDone() const {
  return m->shotDone;
}

const std::string& DesktopFrontEnd::screenshotError() const {
  return m->shotError;
}

// Takes effect in the next endFrame(); the picture then stays until another capture replaces it.
void DesktopFrontEnd::captureNextFrame() {
  m->captureNext = true;
}

const std::vector<std::uint8_t>& DesktopFrontEnd::captured() const {
  return m->captured;
}

int DesktopFrontEnd::capturedWidth() const {
  return m->capturedW;
}

int DesktopFrontEnd::capturedHeight() const {
  return m->capturedH;
}

void DesktopFrontEnd::setMaxFps(int fps) {
  m->pacer.setMaxFps(fps);
}

DrawCounts DesktopFrontEnd::drawCounts() const {
  return m->counts;
}

FramePacer& DesktopFrontEnd::pacer() {
  return m->pacer;
}

bool DesktopFrontEnd::consoleOpen() const {
  return m->console.isOpen();
}

// Goes through State so that held keys are let go and the blocking is refreshed along with the
// overlay.
void DesktopFrontEnd::setConsoleOpen(bool open) {
  m->setConsoleOpen(open);
}

bool DesktopFrontEnd::mouseCaptured() const {
  return m->devices && m->devices->mouseCaptured();
}

}  // namespace zf
