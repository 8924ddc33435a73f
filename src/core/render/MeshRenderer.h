#pragma once
// Draws a mesh with a material at its object's placement (scale included). The renderer walks
// allEnabled() each frame: "visible" is enabled on an active object.
//
// The material asset is shared by every renderer naming it. Changing a renderer's colour from code
// gives that renderer its own copy of the material first, so one zone circle turning red leaves the
// others as they are; assigning a material drops the copy.
#include <optional>
#include <vector>

#include "core/object/Reflection.h"
#include "core/render/Material.h"
#include "core/render/Mesh.h"
#include "core/scene/Assets.h"

namespace zf {

class MeshRenderer : public Behaviour {
  ZF_COMPONENT(MeshRenderer, Behaviour)
 public:
  Asset<Mesh> mesh;

  const Asset<Material>& material() const { return m_material; }
  void setMaterial(Asset<Material> material);

  // What is drawn: the own copy, else the shared material, else plain white.
  const Material& drawnMaterial() const;
  // This renderer's own copy, made from the shared material on first use.
  Material& ownMaterial();
  bool hasOwnMaterial() const { return m_own.has_value(); }
  Color color() const { return drawnMaterial().color; }
  void setColor(Color color) { ownMaterial().color = color; }

  // Enabled renderers on active objects of the world, in the order they were enabled.
  static std::vector<MeshRenderer*> allEnabled(const World& world);

  void onEnable() override;
  void onDisable() override;
  ~MeshRenderer() override;

 private:
  Asset<Material> m_material;
  std::optional<Material> m_own;
};

}  // namespace zf
