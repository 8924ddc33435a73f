#pragma once
// What the window is asked for: its size and title, the frame-rate cap, a screenshot to take,
// the kind of GL context.
#include <string>

namespace zf {

struct DesktopSettings {
  std::string title = "Zonefall";
  int width = 1280, height = 720;  // window coordinates
  int maxFps = 60;                 // 0: no cap
  std::string screenshot;          // PNG written once `screenshotAt` seconds of game time passed
  double screenshotAt = 0;
  bool gles = false;  // an OpenGL ES 3.0 context instead of desktop OpenGL 3.3 core
};

}  // namespace zf
