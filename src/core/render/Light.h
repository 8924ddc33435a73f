#pragma once
// The sun: a directional light shining along its object's forward axis. The renderer lights the
// scene with the first one enabled; without one it uses a default sun.
#include <vector>

#include "core/math/Types.h"
#include "core/object/Reflection.h"

namespace zf {

class Light : public Behaviour {
  ZF_COMPONENT(Light, Behaviour)
 public:
  Color color{1.0f, 0.96f, 0.9f, 1};
  float intensity = 1;
  bool shadows = true;

  Vec3 direction() const { return transform().forward(); }

  // The first enabled light of the world, or null.
  static Light* sun(const World& world);

  void onEnable() override;
  void onDisable() override;
  ~Light() override;
};

}  // namespace zf
