#pragma once
// The Bullet side of BulletPhysicsServer: the world and one record per collider and body.
// Every Bullet collision object's user pointer is the ObjectRec it stands for.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "core/math/Types.h"
#include "core/physics/Layers.h"
#include "platform/bullet/BroadphaseWalk.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "platform/bullet/SplitBroadphase.h"

namespace zf {

class Collider;
class Rigidbody;
struct BodyRec;

inline btVector3 toBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 toVec(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform toBt(Vec3 p, Quat q) {
  return btTransform(toBt(q), toBt(p));
}

// What a Bullet object stands for, as the pair filter and the queries read it.
struct ObjectRec {
  enum Kind { Single, Body };
  Kind kind = Single;
  int layer = 0;        // collision matrix row
  int queryLayers = 1;  // layer bits the object's colliders sit on
  bool trigger = false;
  bool dynamic = false;        // moved by the simulation (part of or following a dynamic body)
  BodyRec* bodyRec = nullptr;  // the rigid body it moves with
};

// Vertex and index arrays of a triangle mesh shape, kept alive with it.
// A triangle mesh as Bullet reads it, with its bounding-volume tree: built once and shared by
// every collider of the same triangles (MeshCache).
struct MeshArrays {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btOptimizedBvh> tree;
  btVector3 low{0, 0, 0}, high{0, 0, 0};  // the mesh's box, the tree's quantisation range
};

// The meshes built lately, found by their triangles: a level loaded again (a retried match), or
// one mesh under many colliders, does not build its tree again. The tree of a 13,000-triangle
// terrain takes milliseconds.
class MeshCache {
 public:
  std::shared_ptr<const MeshArrays> get(std::vector<btScalar> vertices, std::vector<int> indices);

 private:
  static constexpr std::size_t kKept = 4;  // most recent first
  std::vector<std::shared_ptr<const MeshArrays>> m_recent;
};

struct ColliderRec : ObjectRec {
  Collider* collider = nullptr;
  int child = -1;  // index in the body's compound; -1 for an object of its own
  std::shared_ptr<const MeshArrays> mesh;  // a mesh collider's triangles, read by its shape
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // own object (static, trigger, mesh)
  btTransform offset;                         // shape frame in the collider's object frame
  Mat4 matrix{0.0f};                          // collider transform when last synced
  Vec3 scale{1, 1, 1};
  float friction = 0.6f, restitution = 0;
  std::size_t slot = 0;  // in State::colliders
};

// Kinematic bodies read their pose here each step.
struct BodyMotion : btMotionState {
  BodyRec* rec = nullptr;
  void getWorldTransform(btTransform& t) const override;
  void setWorldTransform(const btTransform&) override {}
};

struct BodyRec : ObjectRec {
  Rigidbody* rb = nullptr;
  btCompoundShape compound{false};
  BodyMotion motion;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRec*> children;   // compound order
  std::vector<ColliderRec*> followers;  // own objects moved with the body
  Vec3 position{0, 0, 0};               // pose last taken from or written to the transform
  Quat rotation{1, 0, 0, 0};
  Vec3 stepVelocity{0, 0, 0};  // before the current step, for relative velocities
  bool kinematic = false;
  std::size_t slot = 0;  // in State::bodies
};

struct PairFilter : btOverlapFilterCallback {
  const Layers* layers = nullptr;  // the engine's collision matrix
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};
// A static, solid collider of no body: the pair filter refuses every pair of two of them, so the
// broadphase never tests them against each other. Its record is complete when it is added, and
// any change to it adds it afresh.
bool isSolitary(const void* collisionObject);

// Contacts of a convex shape with a triangle of a mesh, which is solid from its front: Bullet's,
// and one more when the shape lies behind the triangle deeper than Bullet sees.
struct FrontFaceContacts : btCollisionAlgorithmCreateFunc {
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* convex,
                                                 const btCollisionObjectWrapper* triangle) override;
  // In place of Bullet's for the shapes bodies have, against triangles.
  void install(btDefaultCollisionConfiguration& config, btCollisionDispatcher& dispatcher);
  btCollisionAlgorithmCreateFunc* bullet = nullptr;
};

struct BulletPhysicsServer::State {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  FrontFaceContacts frontFaces;
  SplitBroadphase broadphase{&isSolitary};
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  BroadphaseWalk walk;  // the casts' broadphase walk (its stack)
  PairFilter filter;
  std::vector<std::unique_ptr<ColliderRec>> colliders;  // every collider record, own or child
  std::vector<std::unique_ptr<BodyRec>> bodies;
  // Scratch of one step, kept to avoid allocating.
  std::vector<Collider*> dropColliders;
  std::vector<Rigidbody*> dropBodies;
  std::vector<Collider*> reattach;  // moved to another body (or none)
  std::vector<Collider*> rebuild;   // scale changed
  MeshCache meshes;
};

inline ObjectRec* ownerOf(const btCollisionObject* o) {
  return static_cast<ObjectRec*>(o->getUserPointer());
}
// The collider record behind a Bullet object and a compound child index.
inline ColliderRec* colliderOf(ObjectRec* owner, int child) {
  if (!owner) return nullptr;
  if (owner->kind == ObjectRec::Single) return static_cast<ColliderRec*>(owner);
  auto* b = static_cast<BodyRec*>(owner);
  if (child < 0 || child >= static_cast<int>(b->children.size())) return nullptr;
  return b->children[static_cast<std::size_t>(child)];
}

// Builds the Bullet shape of a collider (with its object's scale) and its offset from the
// object's origin.
void buildShape(ColliderRec& rec, MeshCache& meshes);
// Two touching materials use the average of their friction and of their bounciness.
void installMaterialCombiners();

}  // namespace zf
