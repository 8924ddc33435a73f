// Bullet shapes from collider geometry, the pair filter and how two materials combine.
#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include "core/physics/Collider.h"
#include "core/physics/Rigidbody.h"
#include "core/physics/TriangleMesh.h"
#include "platform/bullet/BulletState.h"

namespace zf {

namespace {

std::unique_ptr<btCollisionShape> makeBox(Vec3 size) {
  const Vec3 half = glm::max(size * 0.5f, Vec3(1e-3f));
  auto box = std::make_unique<btBoxShape>(toBt(half));
  // The margin lies inside a box; keep it inside thin boxes too.
  box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
  // Its faces, for the clipped contacts of several points a step against triangles.
  box->initializePolyhedralFeatures();
  return box;
}

std::unique_ptr<btCollisionShape> makeCapsule(float radius, float height, int direction) {
  radius = std::max(radius, 1e-3f);
  const float cylinder = height - 2 * radius;
  if (cylinder <= 0) return std::make_unique<btSphereShape>(radius);
  switch (direction) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

void makeMesh(ColliderRec& rec, const ColliderShape& s, MeshCache& meshes) {
  const TriangleMesh* mesh = s.mesh;
  if (!mesh || mesh->triangles.size() < 3 || mesh->vertices.empty()) {
    // Nothing to collide with, but still an object queries and filters can hold.
    rec.shape = std::make_unique<btCompoundShape>(false);
    return;
  }
  std::vector<btScalar> vertices;
  vertices.reserve(mesh->vertices.size() * 3);
  for (const Vec3& v : mesh->vertices) {
    const Vec3 w = v * s.meshScale;
    vertices.insert(vertices.end(), {w.x, w.y, w.z});
  }
  std::vector<int> indices(
      mesh->triangles.begin(),
      mesh->triangles.begin() + static_cast<std::ptrdiff_t>(mesh->triangles.size() / 3 * 3));
  rec.mesh = meshes.get(std::move(vertices), std::move(indices));
  auto shape = std::make_unique<btBvhTriangleMeshShape>(rec.mesh->array.get(), true, rec.mesh->low,
                                                        rec.mesh->high, false);
  shape->setOptimizedBvh(rec.mesh->tree.get());
  rec.shape = std::move(shape);
}

}  // namespace

std::shared_ptr<const MeshArrays> MeshCache::get(std::vector<btScalar> vertices,
                                                 std::vector<int> indices) {
  for (auto it = m_recent.begin(); it != m_recent.end(); ++it)
    if ((*it)->vertices == vertices && (*it)->indices == indices) {
      std::rotate(m_recent.begin(), it, it + 1);
      return m_recent.front();
    }
  auto m = std::make_shared<MeshArrays>();
  m->vertices = std::move(vertices);
  m->indices = std::move(indices);
  m->array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(m->indices.size() / 3), m->indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(m->vertices.size() / 3), m->vertices.data(),
      static_cast<int>(3 * sizeof(btScalar)));
  m->array->calculateAabbBruteForce(m->low, m->high);
  m->tree = std::make_unique<btOptimizedBvh>();
  m->tree->build(m->array.get(), true, m->low, m->high);
  m_recent.insert(m_recent.begin(), std::move(m));
  if (m_recent.size() > kKept) m_recent.pop_back();
  return m_recent.front();
}

void buildShape(ColliderRec& rec, MeshCache& meshes) {
  const Collider& c = *rec.collider;
  rec.scale = c.transform().lossyScale();
  const ColliderShape s = scaled(c.shape(), rec.scale);
  rec.shape.reset();
  rec.mesh.reset();
  rec.offset.setIdentity();
  rec.offset.setOrigin(toBt(s.center));
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      rec.shape = makeBox(s.size);
      break;
    case ColliderShape::Kind::Sphere:
      rec.shape = std::make_unique<btSphereShape>(std::max(s.radius, 1e-3f));
      break;
    case ColliderShape::Kind::Capsule:
      rec.shape = makeCapsule(s.radius, s.height, s.direction);
      break;
    case ColliderShape::Kind::Mesh:
      makeMesh(rec, s, meshes);
      break;
  }
  rec.shape->setUserPointer(&rec);
}

void BodyMotion::getWorldTransform(btTransform& t) const {
  t = toBt(rec->position, rec->rotation);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* pa, btBroadphaseProxy* pb) const {
  const ObjectRec* a = ownerOf(static_cast<const btCollisionObject*>(pa->m_clientObject));
  const ObjectRec* b = ownerOf(static_cast<const btCollisionObject*>(pb->m_clientObject));
  if (!a || !b) return false;
  if (a->bodyRec && a->bodyRec == b->bodyRec) return false;  // parts of one solid
  if (!layers->collides(a->layer, b->layer)) return false;
  if (a->dynamic || b->dynamic) return true;
  // Without a dynamic body only a trigger meeting something on a rigid body reports.
  return (a->trigger || b->trigger) && (a->bodyRec || b->bodyRec);
}

bool isSolitary(const void* collisionObject) {
  const ObjectRec* r = ownerOf(static_cast<const btCollisionObject*>(collisionObject));
  return r && r->kind == ObjectRec::Single && !r->trigger && !r->dynamic && !r->bodyRec;
}

namespace {
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
// Whether a point lies behind a triangle, within its outline seen along its normal.
bool sunkUnder(const btCollisionObjectWrapper& mesh, const btTriangleShape& triangle,
               const btVector3& face, const btVector3& point) {
  const btTransform& t = mesh.getWorldTransform();
  const btVector3 a = t * triangle.m_vertices1[0], b = t * triangle.m_vertices1[1],
                  c = t * triangle.m_vertices1[2];
  if ((point - a).dot(face) >= 0) return false;
  // On the inner side of each edge, going round counter-clockwise about the normal.
  return (b - a).cross(point - a).dot(face) >= 0 && (c - b).cross(point - b).dot(face) >= 0 &&
         (a - c).cross(point - c).dot(face) >= 0;
}

// The point of a convex shape deepest behind a face near a contact at `point` on it. A box has
// it where the line from the point straight into the face leaves the box: the contacts stay spread
// over the box and hold it flat. Other shapes touch with one point: their deepest one.
btVector3 deepestNear(const btCollisionObjectWrapper& shape, const btVector3& point,
                      const btVector3& face) {
  const btTransform& at = shape.getWorldTransform();
  const btVector3 down = at.getBasis().transpose() * -face;
  if (shape.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) {
    const auto* convex = static_cast<const btConvexShape*>(shape.getCollisionShape());
    return at * convex->localGetSupportingVertex(down);
  }
  const btVector3 half =
      static_cast<const btBoxShape*>(shape.getCollisionShape())->getHalfExtentsWithMargin();
  btVector3 p = at.invXform(point);
  p.setMax(-half);
  p.setMin(half);
  btScalar exit = BT_LARGE_FLOAT;
  for (int i = 0; i < 3; ++i)
    if (btFabs(down[i]) > btScalar(1e-6))
      exit = std::min(exit, ((down[i] > 0 ? half[i] : -half[i]) - p[i]) / down[i]);
  return at * (p + down * exit);
}

// Triangle meshes are solid on their front only (counter-clockwise seen from outside, as they
// are drawn). Bullet's triangles are two-sided: once a small, thin thing has sunk past its middle
// into the ground (landing spinning does it), the contact normal flips and pushes it down and
// through. Such a contact, or any while the shape's middle is under the triangle, is turned to
// push the shape's deepest point out of the front.
bool frontFaceContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
  const bool meshIsB = w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
  const btCollisionObjectWrapper* mesh = meshIsB ? w1 : w0;
  const btCollisionObjectWrapper* other = meshIsB ? w0 : w1;
  if (mesh->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE ||
      !other->getCollisionShape()->isConvex())
    return false;
  const auto* triangle = static_cast<const btTriangleShape*>(mesh->getCollisionShape());
  btVector3 face;
  triangle->calcNormal(face);
  face = mesh->getWorldTransform().getBasis() * face;
  // The normal on B points from B toward A: out of the mesh's front when the mesh is B.
  const btVector3 wanted = meshIsB ? face : -face;
  const btTransform& at = other->getWorldTransform();
  const btVector3 planePoint = mesh->getWorldTransform() * triangle->m_vertices1[0];
  if (cp.m_normalWorldOnB.dot(wanted) >= 0 && !sunkUnder(*mesh, *triangle, face, at.getOrigin()))
    return false;
  const btVector3 deepest =
      deepestNear(*other, meshIsB ? cp.m_positionWorldOnA : cp.m_positionWorldOnB, face);
  const btScalar depth = (deepest - planePoint).dot(face);  // negative: behind the face
  const btVector3 onPlane = deepest - face * depth;
  const btVector3& pointA = meshIsB ? deepest : onPlane;
  const btVector3& pointB = meshIsB ? onPlane : deepest;
  cp.m_normalWorldOnB = wanted;
  cp.m_distance1 = depth;
  cp.m_positionWorldOnA = pointA;
  cp.m_positionWorldOnB = pointB;
  cp.m_localPointA = w0->getCollisionObject()->getWorldTransform().invXform(pointA);
  cp.m_localPointB = w1->getCollisionObject()->getWorldTransform().invXform(pointB);
  return false;
}

// Bullet's convex-triangle contacts, and when the shape's deepest point lies behind the
// triangle, within its outline, deeper than a resting contact sinks, that point pushed out of the
// front: Bullet finds none once a thin shape has gone mostly through, and it then falls.
class FrontFaceAlgorithm : public btConvexConvexAlgorithm {
 public:
  using btConvexConvexAlgorithm::btConvexConvexAlgorithm;
  void processCollision(const btCollisionObjectWrapper* convex,
                        const btCollisionObjectWrapper* triangle, const btDispatcherInfo& info,
                        btManifoldResult* out) override {
    btConvexConvexAlgorithm::processCollision(convex, triangle, info, out);
    constexpr btScalar kSunk = -0.03f;  // deeper than things resting on the ground sink
    const auto* tri = static_cast<const btTriangleShape*>(triangle->getCollisionShape());
    const btTransform& t = triangle->getWorldTransform();
    btVector3 face;
    tri->calcNormal(face);
    face = t.getBasis() * face;
    const btTransform& at = convex->getWorldTransform();
    const auto* shape = static_cast<const btConvexShape*>(convex->getCollisionShape());
    const btVector3 deepest =
        at * shape->localGetSupportingVertex(at.getBasis().transpose() * -face);
    const btScalar depth = (deepest - t * tri->m_vertices1[0]).dot(face);
    if (depth > kSunk || !sunkUnder(*triangle, *tri, face, deepest)) return;
    if (!out->getPersistentManifold()) return;
    // Convex first, triangle second: the normal on the triangle points out of its front.
    out->addContactPoint(face, deepest - face * depth, depth);
  }
};
// Made in the dispatcher's pool, whose places are as big as Bullet's largest algorithm.
static_assert(sizeof(FrontFaceAlgorithm) == sizeof(btConvexConvexAlgorithm));

}  // namespace

btCollisionAlgorithm* FrontFaceContacts::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* convex,
    const btCollisionObjectWrapper* triangle) {
  const auto& base = *static_cast<btConvexConvexAlgorithm::CreateFunc*>(bullet);
  void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(FrontFaceAlgorithm));
  return new (mem) FrontFaceAlgorithm(ci.m_manifold, ci, convex, triangle, base.m_pdSolver,
                                      base.m_numPerturbationIterations,
                                      base.m_minimumPointsPerturbationThreshold);
}

void FrontFaceContacts::install(btDefaultCollisionConfiguration& config,
                                btCollisionDispatcher& dispatcher) {
  bullet = config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE);
  for (int convex : {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE})
    dispatcher.registerCollisionCreateFunc(convex, TRIANGLE_SHAPE_PROXYTYPE, this);
}

void installMaterialCombiners() {
  gCalculateCombinedFrictionCallback = &averageFriction;
  gCalculateCombinedRestitutionCallback = &averageRestitution;
  gContactAddedCallback = &frontFaceContact;
}

}  // namespace zf
