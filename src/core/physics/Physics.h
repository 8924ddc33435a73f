#pragma once
// Queries and settings of the current world's physics server.
//
// Casts report the closest collider strictly nearer than maxDistance (a surface at exactly that
// distance is not hit), seen by the layer mask, with or without triggers. A cast does not hit a
// collider it starts inside or touching (a character's own capsule, say). A sphere cast moves
// a sphere of `radius` from `origin` along `direction`; its distance is how far the sphere moved.
// An infinite maxDistance stands for kMaxCastDistance. Without a server nothing is hit.
#include "core/math/Math.h"
#include "core/physics/RaycastHit.h"

namespace zf {

enum class QueryTriggerInteraction {
  UseGlobal,  // as Physics::queriesHitTriggers() says (true unless changed)
  Ignore,
  Collide,
};

namespace Physics {

inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kAllLayers = -1;
// "The default layers": every layer but Ignore Raycast.
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
inline constexpr float kMaxCastDistance = 10000;

bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = math::kInfinity,
             int layerMask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool raycast(Vec3 origin, Vec3 direction, float maxDistance = math::kInfinity,
             int layerMask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                float maxDistance = math::kInfinity, int layerMask = kDefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

Vec3 gravity();  // (0, -9.81, 0) unless changed
void setGravity(Vec3 g);
bool queriesHitTriggers();
void setQueriesHitTriggers(bool on);
// Takes up transform changes now rather than at the next physics step.
void syncTransforms();

}  // namespace Physics
}  // namespace zf
