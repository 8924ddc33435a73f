#pragma once
// The broadphase walk of a closest-hit cast. Bullet's own (btDbvtBroadphase::rayTest) enters
// every node of both trees the whole ray reaches, in the trees' order; this walk enters the
// nearer child first and a node only if the ray (or the box swept along it) reaches it before
// the closest hit found so far, with a margin over the shapes' tolerances: what lies wholly
// beyond that hit cannot be closer. The closest hit is the one the whole walk finds; of two at
// exactly the same distance, the one met first may differ.
#include <btBulletDynamicsCommon.h>

#include <span>
#include <utility>
#include <vector>

namespace zf {

class BroadphaseWalk {
 public:
  // Distance beyond the closest hit still entered: above the rounding of the box tests and the
  // centimetre within which Bullet's iterative casts stop.
  static constexpr btScalar kMargin = 0.05f;

  // Calls leaf(proxy) for the leaves of the broadphases' trees that a ray from `from` to `to`
  // reaches, the leaves' boxes widened by [boxMin, boxMax] (a swept shape's box; zero for a
  // ray). `closestFraction` is read before each node: the cast's closest hit as a fraction of
  // the way (null: walk all of it).
  template <class Leaf>
  void walk(std::span<const btDbvtBroadphase* const> broadphases, const btVector3& from,
            const btVector3& to, const btVector3& boxMin, const btVector3& boxMax,
            const btScalar* closestFraction, Leaf&& leaf);

 private:
  struct Entered {
    const btDbvtNode* node;
    btScalar at;  // where the ray enters its box
  };
  std::vector<Entered> m_stack;
};

template <class Leaf>
void BroadphaseWalk::walk(std::span<const btDbvtBroadphase* const> broadphases,
                          const btVector3& from, const btVector3& to, const btVector3& boxMin,
                          const btVector3& boxMax, const btScalar* closestFraction, Leaf&& leaf) {
  // As Bullet's cast callbacks set them up.
  const btVector3 way = to - from;
  const btVector3 dir = way.fuzzyZero() ? btVector3(0, 0, 0) : way.normalized();
  btVector3 inverse;
  unsigned signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
    signs[i] = inverse[i] < 0;
  }
  const btScalar length = dir.dot(way);
  // Where the ray enters a node's box, or a negative number when it misses it within reach.
  auto entry = [&](const btDbvtNode* node) {
    const btVector3 bounds[2] = {node->volume.Mins() - boxMax, node->volume.Maxs() - boxMin};
    btScalar reach = length;
    if (closestFraction) reach = btMin(length, *closestFraction * length + kMargin);
    btScalar at = 1;
    return btRayAabb2(from, inverse, signs, bounds, at, 0, reach) ? btMax(at, btScalar(0))
                                                                  : btScalar(-1);
  };
  for (const btDbvtBroadphase* broadphase : broadphases)
    for (const btDbvt& tree : broadphase->m_sets) {
      if (!tree.m_root || entry(tree.m_root) < 0) continue;
      m_stack.clear();
      m_stack.push_back({tree.m_root, 0});
      while (!m_stack.empty()) {
        const Entered e = m_stack.back();
        m_stack.pop_back();
        // Entered when pushed; the closest hit may have come nearer since.
        if (closestFraction && e.at >= *closestFraction * length + kMargin) continue;
        if (!e.node->isinternal()) {
          leaf(static_cast<btBroadphaseProxy*>(e.node->data));
          continue;
        }
        // The nearer child on top, so the closest hit is found early and prunes the rest.
        Entered a{e.node->childs[0], entry(e.node->childs[0])};
        Entered b{e.node->childs[1], entry(e.node->childs[1])};
        if (a.at > b.at) std::swap(a, b);
        if (b.at >= 0) m_stack.push_back(b);
        if (a.at >= 0) m_stack.push_back(a);
      }
    }
}

}  // namespace zf
