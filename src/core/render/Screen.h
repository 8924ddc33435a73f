#pragma once
// The size of the drawing surface in pixels, set by the front end (the window, the phone's
// screen); 1280 x 720 until then. Cameras take their aspect from it and the GUI pass draws in it.
namespace zf::Screen {

int width();
int height();
// Sizes below 1 pixel become 1.
void setSize(int width, int height);

}  // namespace zf::Screen
