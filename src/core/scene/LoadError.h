#pragma once
// A content file that cannot be used. The message is one line: file, object path, field, reason.
#include <stdexcept>

namespace zf {

struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace zf
