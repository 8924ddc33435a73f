#pragma once
// Reading a content file as JSON, with the one-line error every content loader gives.
#include <string>

#include "core/reflect/FieldTraits.h"

namespace zf {

// Throws LoadError "FILE: cannot be read" or "FILE: not valid JSON: ...".
Json readJsonFile(const std::string& file);

}  // namespace zf
