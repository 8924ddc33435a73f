/*
 * Turns one "materials" description into a Material, and registers that maker with the asset
 * library during static initialisation.
 */
#include "core/render/Material.h"

#include "core/render/Description.h"
#include "core/scene/Assets.h"

namespace zf {

namespace {

std::shared_ptr<Material> makeMaterial(const Json& d, const std::string& name,
                                       AssetLibrary& library) {
  // A key read below must also stand in this list, or the reader refuses the descriptions that use
  // it.
  DescriptionReader r(
      d, "materials", name,
      {"color", "emission", "texture", "transparent", "doubleSided", "rim", "flow"});
  auto m = std::make_shared<Material>();
  m->name = name;
  m->color = r.color("color", m->color);
  m->emission = r.color("emission", m->emission);
  m->transparent = r.flag("transparent", false);
  m->doubleSided = r.flag("doubleSided", false);
  m->rim = r.number("rim", 0, 0, 1);
  m->flow = r.number("flow", 0, 0, 100);
  if (r.has("texture")) {
    const std::string texture = r.text("texture", "");
    try {
      m->texture = library.get<Texture>(texture);
    } catch (const AssetError& e) {
      // Puts the key in front of the texture's own error; exceptions other than AssetError pass
      // through as they are.
      r.fail(std::string("texture: ") + e.what());
    }
  }
  return m;
}

[[maybe_unused]] const bool registered = [] {
  AssetLibrary::registerKind<Material>("materials", &makeMaterial);
  return true;
}();

}  // namespace

}  // namespace zf
