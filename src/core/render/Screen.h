#pragma once
// The size of a world's drawing surface in pixels, set by the front end (the window, the phone's
// screen); 1280 x 720 until then. Cameras take their aspect from it and the GUI pass draws in it.
// Each engine keeps one (game code reads it through engine().render()); the engine's own
// components read their world's with Screen::of.
namespace zf {

class World;

class Screen {
 public:
  int width() const { return m_width; }
  int height() const { return m_height; }
  // Sizes below 1 pixel become 1.
  void setSize(int width, int height);

  // The screen of the engine the world belongs to.
  static Screen& of(const World& world);

 private:
  int m_width = 1280;
  int m_height = 720;
};

}  // namespace zf
