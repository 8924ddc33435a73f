#include "core/scene/JsonFile.h"

#include <fstream>

#include "core/scene/LoadError.h"

namespace zf {

Json readJsonFile(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw LoadError(file + ": cannot be read");
  try {
    return Json::parse(in);
  } catch (const Json::parse_error& e) {
    throw LoadError(file + ": not valid JSON: " + e.what());
  }
}

}  // namespace zf
