/*
 * Holds one process-wide surface size whose sides stay at least 1, so an aspect division has no
 * zero divisor.
 */
#include "core/render/Screen.h"

#include <algorithm>

namespace zf::Screen {

namespace {
int gWidth = 1280;
int gHeight = 720;
}  // namespace

int width() {
  return gWidth;
}

int height() {
  return gHeight;
}

void setSize(int w, int h) {
  gWidth = std::max(w, 1);
  gHeight = std::max(h, 1);
}

}  // namespace zf::Screen
