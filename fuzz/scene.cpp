// The scene and template reader: any text builds objects into a world or is refused with one
// LoadError line, and nothing of a refused document remains.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/log/Log.h"
#include "core/reflect/JsonReader.h"
#include "core/scene/LoadError.h"
#include "core/scene/Project.h"
#include "core/scene/SceneFile.h"
#include "support/HeadlessEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const zf::Project project = [] {
    zf::Log::setSink([](zf::LogLevel, std::string_view) {});
    return zf::Project::load(ZF_CONTENT);
  }();
  zf::test::HeadlessEngine headless{{.physics = true, .navigation = true, .animation = true}};
  headless.engine.setProject(project);
  try {
    const zf::Json doc = zf::parseJson({reinterpret_cast<const char*>(data), size}, "fuzz.json");
    zf::SceneFile::build(headless.world(), doc, "fuzz.json", project);
  } catch (const zf::JsonError&) {
  } catch (const zf::LoadError&) {
  }
  return 0;
}
