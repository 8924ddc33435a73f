/*
 * Parses a JSON file strictly and rethrows the reader's error as a LoadError.
 */
#include "core/scene/JsonFile.h"

#include <nlohmann/json.hpp>

#include "core/scene/LoadError.h"

namespace zf {

Json readJsonFile(const std::string& file) {
  try {
    return readJson(file);
  } catch (const JsonError& e) {
    throw LoadError(e.what());
  }
}

}  // namespace zf
