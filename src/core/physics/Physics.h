#pragma once
// Queries and settings of a world's physics, as game code reaches them: engine().physics().
// It reads the world's physics server (Backends::physics), which joins when made and leaves when
// destroyed.
//
// Casts report the closest collider strictly nearer than maxDistance (a surface at exactly that
// distance is not hit), seen by the layer mask, with or without triggers. A cast does not hit a
// collider it starts inside or touching (a character's own capsule, say). A sphere cast moves
// a sphere of `radius` from `origin` along `direction`; its distance is how far the sphere moved.
// An infinite maxDistance stands for kMaxCastDistance. Without a server nothing is hit.
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/math/Math.h"
#include "core/object/Backends.h"
#include "core/physics/Layers.h"
#include "core/physics/RaycastHit.h"

namespace zf {

enum class QueryTriggerInteraction {
  UseGlobal,  // as queriesHitTriggers() says (true unless changed)
  Ignore,
  Collide,
};

class Physics {
 public:
  explicit Physics(const Backends& backends) : m_backends(backends) {}

  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kAllLayers = -1;
  // "The default layers": every layer but Ignore Raycast.
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr float kMaxCastDistance = 10000;

  bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = math::kInfinity,
               int layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance = math::kInfinity,
               int layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                  float maxDistance = math::kInfinity, int layerMask = kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

  Vec3 gravity() const;  // (0, -9.81, 0) unless changed
  void setGravity(Vec3 g);
  bool queriesHitTriggers() const;
  void setQueriesHitTriggers(bool on);
  // Takes up transform changes now rather than at the next physics step.
  void syncTransforms();

  // The layer names and the collision matrix (named from the project, Engine::setProject).
  Layers& layers() { return m_layers; }
  const Layers& layers() const { return m_layers; }
  // Shorthands of layers().
  int nameToLayer(std::string_view name) const;   // -1 when no layer has the name
  const std::string& layerName(int layer) const;  // "" for an unnamed layer
  // The mask of the named layers; unknown names add nothing.
  int layerMask(std::initializer_list<std::string_view> names) const;

  // The backend, or null (a world without physics: nothing is hit, bodies do not move).
  PhysicsServer* server() const { return m_backends.physics; }

 private:
  const Backends& m_backends;
  Layers m_layers;
};

}  // namespace zf
