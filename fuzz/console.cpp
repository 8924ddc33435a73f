// The console's command parser: each line of the input is one command, run on a world built from
// a small scene. Every line is answered; none throws or crashes. The world is not advanced.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Console.h"
#include "core/log/Log.h"
#include "core/reflect/JsonReader.h"
#include "core/scene/Project.h"
#include "core/scene/SceneFile.h"
#include "support/HeadlessEngine.h"

namespace {
constexpr std::string_view kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -5],
   "components": [{"type": "Camera"}]},
  {"name": "Crate", "components": [{"type": "BoxCollider", "size": [1, 2, 1]},
                                   {"type": "Rigidbody", "mass": 2}],
   "children": [{"name": "Lid", "active": false}]}]})";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const zf::Project project = [] {
    zf::Log::setSink([](zf::LogLevel, std::string_view) {});
    return zf::Project::load(ZF_CONTENT);
  }();
  zf::test::HeadlessEngine headless{{.physics = true}};
  headless.engine.setProject(project);
  zf::SceneFile::build(headless.world(), zf::parseJson(kScene, "console.json"), "console.json",
                       project);
  zf::Console console(headless.world(), nullptr, nullptr);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    const auto end = text.find('\n');
    (void)console.run(std::string(text.substr(0, end)));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return 0;
}
