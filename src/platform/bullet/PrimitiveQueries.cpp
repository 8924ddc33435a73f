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

// Where o + t d first enters the capsule of `radius` around the segment of half length `half`
// along `axis` through the origin, with the outward normal there; o lies outside it.
bool rayCapsule(const btVector3& o, const btVector3& d, int axis, btScalar half, btScalar radius,
                btScalar& t, btVector3& n) {
  bool found = false;
  btScalar best = 1;
  // The side: the infinite cylinder, entered within the straight part.
  btVector3 op = o, dp = d;
  op[axis] = 0;
  dp[axis] = 0;
  const btScalar a = dp.length2();
  if (a > 0) {
    const btScalar b = op.dot(dp), c = op.length2() - radius * radius;
    const btScalar disc = b * b - a * c;
    if (disc >= 0) {
      const btScalar s = (-b - std::sqrt(disc)) / a;
      const btScalar along = o[axis] + d[axis] * s;
      if (s >= 0 && s < best && along >= -half && along <= half) {
        best = s;
        n = (op + dp * s) / radius;
        found = true;
      }
    }
  }
  // The two caps.
  for (const btScalar end : {-half, half}) {
    btVector3 c(0, 0, 0);
    c[axis] = end;
    btScalar s;
    if (raySphere(o - c, d, radius, s) && s < best) {
      best = s;
      n = (o + d * s - c) / radius;
      found = true;
    }
  }
  t = best;
  return found;
}

// Where o + t d first enters the box of half extents `half` about the origin (slabs: where it
// has entered all three), with the face's normal; o lies outside it.
bool rayBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar& t,
            btVector3& n) {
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

// The box grown by `radius` all round (a sphere of that radius swept against it): the union of
// the box grown along each axis alone and the capsules along its twelve edges.
bool rayRoundedBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar radius,
                   btScalar& t, btVector3& n) {
  bool found = false;
  btScalar best = 1;
  btScalar s;
  btVector3 m;
  for (int i = 0; i < 3; ++i) {
    btVector3 grown = half;
    grown[i] += radius;
    // Starting inside one part of the union (but outside the whole) cannot happen: the start
    // is farther than `radius` from the box.
    if (rayBox(o, d, grown, s, m) && s < best) {
      best = s;
      n = m;
      found = true;
    }
  }
  for (int k = 0; k < 3; ++k) {
    const int a = (k + 1) % 3, b = (k + 2) % 3;
    for (const btScalar sa : {-half[a], half[a]})
      for (const btScalar sb : {-half[b], half[b]}) {
        btVector3 edge(0, 0, 0);
        edge[a] = sa;
        edge[b] = sb;
        if (rayCapsule(o - edge, d, k, half[k], radius, s, m) && s < best) {
          best = s;
          n = m;
          found = true;
        }
      }
  }
  t = best;
  return found;
}

// In the shape's own frame, the shape grown by `radius` (0 for a ray); o lies outside it.
bool rayLocal(const btCollisionShape* shape, const btVector3& o, const btVector3& d,
              btScalar radius, btScalar& t, btVector3& n) {
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius() + radius;
      if (!raySphere(o, d, r, t)) return false;
      n = (o + d * t) / r;
      return true;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      return rayCapsule(o, d, capsule->getUpAxis(), capsule->getHalfHeight(),
                        capsule->getRadius() + radius, t, n);
    }
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      return radius > 0 ? rayRoundedBox(o, d, half, radius, t, n) : rayBox(o, d, half, t, n);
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
  if (!rayLocal(shape, o, d, 0, fraction, n)) return false;
  normal = t.getBasis() * n;
  return true;
}

bool sweepHitsPrimitive(const btCollisionShape* shape, const btTransform& t, const btVector3& from,
                        const btVector3& to, btScalar radius, btScalar& fraction, btVector3& normal,
                        btVector3& point) {
  if (sphereOverlaps(shape, t, from, radius)) return false;
  const btVector3 o = t.invXform(from);
  const btVector3 d = t.getBasis().transpose() * (to - from);
  btVector3 n;
  if (!rayLocal(shape, o, d, radius, fraction, n)) return false;
  normal = t.getBasis() * n;
  point = from + (to - from) * fraction - normal * radius;
  return true;
}

}  // namespace zf
