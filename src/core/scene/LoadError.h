#pragma once
// A content file that cannot be used. The message is one line: file, object path, field, reason.
// Values from the file are cut short in it (core/log/ErrorText.h).
#include <stdexcept>
#include <string>

#include "core/log/ErrorText.h"

namespace zf {

struct LoadError : std::runtime_error {
  explicit LoadError(const std::string& line) : std::runtime_error(shortErrorLine(line)) {}
};

}  // namespace zf
