#pragma once
// The game's window: SDL's video part, a resizable window and an OpenGL 3.3 core context (or an
// OpenGL ES 3.0 one, the context a phone gives) made current on the calling thread, swaps not tied
// to the display's refresh (the frame pacer sets the rate). Throws DesktopError when there is no
// display or no such context.
#include <SDL.h>

#include <string>

#include "platform/desktop/DesktopError.h"

namespace zf {

class DesktopWindow {
 public:
  DesktopWindow(const std::string& title, int width, int height, bool gles = false);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* sdl() const { return m_window; }
  SDL_GLContext context() const { return m_context; }
  // In window coordinates (what mouse events use) and in pixels (what GL draws).
  void size(int& width, int& height) const { SDL_GetWindowSize(m_window, &width, &height); }
  void drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(m_window, &width, &height);
  }
  bool focused() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_INPUT_FOCUS) != 0; }
  void swap() { SDL_GL_SwapWindow(m_window); }

 private:
  SDL_Window* m_window = nullptr;
  SDL_GLContext m_context = nullptr;
};

}  // namespace zf
