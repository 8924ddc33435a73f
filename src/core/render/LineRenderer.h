#pragma once
// A line through points, drawn as a flat strip of `width` facing the camera (tracers, aim lines).
// Points are in world space, or with useWorldSpace off in the object's own space, so a tracer
// template moves with its clone.
#include <vector>

#include "core/object/Reflection.h"
#include "core/render/Material.h"
#include "core/scene/Assets.h"

namespace zf {

class LineRenderer : public Behaviour {
  ZF_COMPONENT(LineRenderer, Behaviour)
 public:
  std::vector<Vec3> positions;
  float width = 0.05f;
  Color color;
  bool useWorldSpace = true;
  Asset<Material> material;  // none: plain, unlit colour

  std::vector<Vec3> worldPositions() const;

  // Enabled line renderers on active objects of the world, in the order they were enabled.
  static std::vector<LineRenderer*> allEnabled(const World& world);

  void onEnable() override;
  void onDisable() override;
  ~LineRenderer() override;
};

}  // namespace zf
