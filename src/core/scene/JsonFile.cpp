/*
 * Turns a JsonError from the strict reader into the LoadError that loaders catch.
 */
#include "core/scene/JsonFile.h"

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
