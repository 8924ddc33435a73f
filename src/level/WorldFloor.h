#pragma once
// The floor under a level: a rigid body that has fallen below it (through a gap in the ground,
// off an edge the boundary missed) is put back on the walkable ground nearest to where it fell,
// at rest, instead of falling for ever. One per level; it looks at the level's rigid bodies (the
// player, dropped weapons) every physics tick.
#include "core/engine/Engine.h"
#include "core/object/ObjectsOfType.h"

namespace zf {

class WorldFloor : public Behaviour {
  ZF_COMPONENT(WorldFloor, Behaviour)
 public:
  float floorY = -20;        // below this height a body has left the world
  float searchRadius = 400;  // how far from where it fell the ground is looked for
  float lift = 0.5f;         // over the ground it is put back at
  float playable = 0;        // half the side of the square it is put back into (0: anywhere)

  // Puts `body` back on the ground near it; false when no ground lies within searchRadius.
  bool putBack(Rigidbody& body);

  void onFixedUpdate() override;

 private:
  ObjectsOfType<Rigidbody> m_bodies;
};

}  // namespace zf
