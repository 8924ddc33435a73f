#include "platform/bullet/PrimitiveQueries.h"

#include <cmath>
#include <utility>

namespace zf {

namespace {

// First entry t in [0, 1) of o + t d into the sphere of `radius` about the origin; the ray
// starts outside it.
bool raySphere(const btVector3& o, const btVector3& d, btScalar radius, btScalar& t) {
  const btScalar a = d.length2();
  if (a <= 0) return false;
  const btScalar b = o.dot(d);
  const btScalar c = o.length2() - radius * radius;
  const btScalar disc = b * b - a * c;
  if (disc < 0) return false;
  const btScalar hit = (-b - std::sqrt(disc)) / a;
  if (hit < 0 || hit >= 1) return false;
  t = hit;
  return true;
}

btVector3 segmentOffset(const btVector3& p, int axis, btScalar half) {
  btVector3 d = p;
  d[axis] -= btMax(-half, btMin(half, p[axis]));
  return d;
}

// In the shape's own frame; o lies outside the shape.
bool rayLocal(const btCollisionShape* shape, const btVector3& o, const btVector3& d, btScalar& t,
              btVector3& n) {
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
      if (!raySphere(o, d, r, t)) return false;
      n = (o + d * t) / r;
      return true;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      const int k = capsule->getUpAxis();
      const btScalar h = capsule->getHalfHeight(), r = capsule->getRadius();
      bool found = false;
      btScalar best = 1;
      // The side: the infinite cylinder, entered within the straight part.
      btVector3 op = o, dp = d;
      op[k] = 0;
      dp[k] = 0;
      const btScalar a = dp.length2();
      if (a > 0) {
        const btScalar b = op.dot(dp), c = op.length2() - r * r;
        const btScalar disc = b * b - a * c;
        if (disc >= 0) {
          const btScalar s = (-b - std::sqrt(disc)) / a;
          const btScalar along = o[k] + d[k] * s;
          if (s >= 0 && s < best && along >= -h && along <= h) {
            best = s;
            n = (op + dp * s) / r;
            found = true;
          }
        }
      }
      // The two caps.
      for (const btScalar end : {-h, h}) {
        btVector3 c(0, 0, 0);
        c[k] = end;
        btScalar s;
        if (raySphere(o - c, d, r, s) && s < best) {
          best = s;
          n = (o + d * s - c) / r;
          found = true;
        }
      }
      t = best;
      return found;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      // Slabs: the ray enters the box where it has entered all three.
      btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
      int axis = -1;
      for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
          if (o[i] < -half[i] || o[i] > half[i]) return false;
          continue;
        }
        btScalar t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
          enter = t0;
          axis = i;
        }
        leave = btMin(leave, t1);
      }
      if (axis < 0 || enter > leave || enter < 0 || enter >= 1) return false;
      t = enter;
      n.setZero();
      n[axis] = d[axis] > 0 ? -1 : 1;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

bool isPrimitive(const btCollisionShape* shape) {
  const int type = shape->getShapeType();
  return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE ||
         type == BOX_SHAPE_PROXYTYPE;
}

bool sphereOverlaps(const btCollisionShape* shape, const btTransform& t, const btVector3& c,
                    btScalar r) {
  const btVector3 p = t.invXform(c);
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar reach = static_cast<const btSphereShape*>(shape)->getRadius() + r;
      return p.length2() <= reach * reach;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      const btScalar reach = capsule->getRadius() + r;
      return segmentOffset(p, capsule->getUpAxis(), capsule->getHalfHeight()).length2() <=
             reach * reach;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      const btVector3 d(btMax(btFabs(p.x()) - half.x(), btScalar(0)),
                        btMax(btFabs(p.y()) - half.y(), btScalar(0)),
                        btMax(btFabs(p.z()) - half.z(), btScalar(0)));
      return d.length2() <= r * r;
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
      // Only when every part holds the start is nothing of the compound left to hit.
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      const int n = compound->getNumChildShapes();
      for (int i = 0; i < n; ++i)
        if (!sphereOverlaps(compound->getChildShape(i), t * compound->getChildTransform(i), c, r))
          return false;
      return n > 0;
    }
    default:
      return false;
  }
}

bool rayHitsPrimitive(const btCollisionShape* shape, const btTransform& t, const btVector3& from,
                      const btVector3& to, btScalar& fraction, btVector3& normal) {
  if (sphereOverlaps(shape, t, from, 0)) return false;
  const btVector3 o = t.invXform(from);
  const btVector3 d = t.getBasis().transpose() * (to - from);
  btVector3 n;
  if (!rayLocal(shape, o, d, fraction, n)) return false;
  normal = t.getBasis() * n;
  return true;
}

}  // namespace zf
