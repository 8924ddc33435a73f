#pragma once
// What a frame asked the GPU for: draw calls and the triangles they hold.

namespace zf {

struct DrawCounts {
  int drawCalls = 0;
  long long triangles = 0;

  void add(long long trianglesOfOneCall) {
    ++drawCalls;
    triangles += trianglesOfOneCall;
  }
};

}  // namespace zf
