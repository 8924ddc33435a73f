#pragma once
// Exact ray, sphere-sweep and overlap tests against Bullet's primitive shapes (sphere, capsule,
// box, and compounds of them), answered in the casts' broadphase walk so that Bullet's iterative
// narrow phase never runs for them.
#include <btBulletDynamicsCommon.h>

namespace zf {

// Whether a sphere at `centre` (world) of `radius` overlaps or touches `shape` placed at `t`.
// False for shapes it does not know (meshes): the sweep decides those.
bool sphereOverlaps(const btCollisionShape* shape, const btTransform& t, const btVector3& centre,
                    btScalar radius);

// Whether the primitive is one rayHitsPrimitive() answers.
bool isPrimitive(const btCollisionShape* shape);

// The entry of the ray from `from` to `to` (world) into a primitive placed at `t`: the fraction
// along the ray in [0, 1) and the outward world normal. A ray starting inside or on the shape
// does not hit it.
bool rayHitsPrimitive(const btCollisionShape* shape, const btTransform& t, const btVector3& from,
                      const btVector3& to, btScalar& fraction, btVector3& normal);

// The same for a sphere of `radius` swept from `from` to `to` (its centre): where it first
// touches the primitive, as a fraction of the way, the outward normal of the primitive there and
// the point touched. A sphere that starts touching or inside the shape does not hit it.
bool sweepHitsPrimitive(const btCollisionShape* shape, const btTransform& t, const btVector3& from,
                        const btVector3& to, btScalar radius, btScalar& fraction, btVector3& normal,
                        btVector3& point);

}  // namespace zf
