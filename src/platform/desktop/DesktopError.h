#pragma once
// The desktop front end cannot start: no display, no OpenGL 3.3 context, shaders that do not
// build. The message says which.
#include <stdexcept>

namespace zf {

class DesktopError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zf
