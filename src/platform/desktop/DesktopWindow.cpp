#include "platform/desktop/DesktopWindow.h"

#include "platform/desktop/KeepDriversLoaded.h"

namespace zf {

DesktopWindow::DesktopWindow(const std::string& title, int width, int height, bool gles) {
  // The program's own handlers stop it cleanly at Ctrl-C (the preference store saves once at
  // quit); SDL's would replace them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Mouse clicks should not arrive as touches too, nor touches as clicks: each has its path.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    throw DesktopError(std::string("no window: ") + SDL_GetError());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // At full resolution the scene is drawn straight into the window, with its depth buffer.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  m_window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m_window) {
    const std::string e = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    throw DesktopError("no window: " + e);
  }
  m_context = SDL_GL_CreateContext(m_window);
  if (!m_context) {
    const std::string e = SDL_GetError();
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    throw DesktopError(std::string(gles ? "no OpenGL ES 3.0" : "no OpenGL 3.3") + " context: " + e);
  }
  SDL_GL_MakeCurrent(m_window, m_context);
  SDL_GL_SetSwapInterval(0);
  keepDriversLoaded();
}

DesktopWindow::~DesktopWindow() {
  SDL_GL_DeleteContext(m_context);
  SDL_DestroyWindow(m_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

}  // namespace zf
