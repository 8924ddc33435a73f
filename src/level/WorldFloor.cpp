#include "level/WorldFloor.h"

#include <algorithm>

namespace zf {

namespace {
constexpr float kSky = 60;  // above anything a level holds
}  // namespace

ZF_REGISTER(WorldFloor) {
  r.field("floorY", &WorldFloor::floorY)
      .field("searchRadius", &WorldFloor::searchRadius)
      .field("lift", &WorldFloor::lift)
      .field("playable", &WorldFloor::playable);
}

bool WorldFloor::putBack(Rigidbody& body) {
  Transform& t = body.transform();
  Vec3 at = t.position();
  // Looked for at ground level above where it fell, inside the playable square: not on top of
  // the boundary.
  if (playable > 0) {
    at.x = std::clamp(at.x, -playable, playable);
    at.z = std::clamp(at.z, -playable, playable);
  }
  // The walkable ground nearest; without a navigation mesh (not baked yet), whatever lies
  // straight below the sky there.
  Vec3 to;
  NavMeshHit ground;
  RaycastHit below;
  if (engine().navigation().samplePosition({at.x, 0, at.z}, ground, searchRadius))
    to = ground.position;
  else if (engine().physics().raycast({at.x, kSky, at.z}, -vec3::up, below, 2 * kSky))
    to = below.point;
  else
    return false;
  t.setPosition(to + vec3::up * lift);
  body.setVelocity({0, 0, 0});
  body.setAngularVelocity({0, 0, 0});
  Log::info(object().name + ": put " + body.object().name + " back on the ground");
  return true;
}

void WorldFloor::onFixedUpdate() {
  for (Rigidbody* body : m_bodies.all(world()))
    if (body->transform().position().y < floorY) putBack(*body);
}

}  // namespace zf
