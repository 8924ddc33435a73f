#pragma once
#include <ostream>

#include "core/input/InputSystem.h"
#include "support/TestWorld.h"

namespace zf::test {

// A button's state in one frame.
struct Edges {
  bool held, down, up;
  friend bool operator==(const Edges&, const Edges&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Edges& e) {
  return os << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}

// A world with an input system sampling in its frames.
class InputFixture : public TestWorld {
 protected:
  InputSystem& input = headless.input;

  Edges edges(const char* name) const {
    return {input.getButton(name), input.getButtonDown(name), input.getButtonUp(name)};
  }
};

}  // namespace zf::test
