#pragma once
// Reading a scene or template file, or project.json, through the strict JSON reader
// (core/reflect/JsonReader.h), with the one-line error every content loader gives.
#include <string>

#include "core/reflect/JsonReader.h"

namespace zf {

// Throws LoadError "FILE: cannot be read", "FILE: not valid JSON: ...".
Json readJsonFile(const std::string& file);

}  // namespace zf
