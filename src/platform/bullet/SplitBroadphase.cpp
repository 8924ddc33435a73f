#include "platform/bullet/SplitBroadphase.h"

#include <bit>
#include <cmath>

namespace zf {

namespace {

// Proxy ids of the solitary tree start here, so the pair cache (which orders and hashes pairs by
// id) never sees one id twice.
constexpr int kSolitaryIds = 1 << 30;

struct PairCollector : btBroadphaseAabbCallback {
  btOverlappingPairCache* cache;
  btBroadphaseProxy* proxy;
  PairCollector(btOverlappingPairCache* c, btBroadphaseProxy* p) : cache(c), proxy(p) {}
  bool process(const btBroadphaseProxy* other) override {
    // The pair cache's filter still decides; an existing pair is found, not added again.
    cache->addOverlappingPair(proxy, const_cast<btBroadphaseProxy*>(other));
    return true;
  }
};

bool sameBox(const btDbvtVolume& a, const btDbvtVolume& b) {
  return a.Mins() == b.Mins() && a.Maxs() == b.Maxs();
}

}  // namespace

SplitBroadphase::SplitBroadphase(bool (*isSolitary)(const void*))
    : m_isSolitary(isSolitary), m_solitary(m_main.getOverlappingPairCache()) {
  // Adding or moving a solitary object does not search its own tree; calculateOverlappingPairs
  // never runs on it.
  m_solitary.m_deferedcollide = true;
  m_solitary.m_gid = kSolitaryIds;
}

bool SplitBroadphase::solitary(const btBroadphaseProxy* proxy) const {
  return proxy->m_uniqueId > kSolitaryIds;
}

void SplitBroadphase::pairAcross(btBroadphaseProxy* proxy) {
  const btDbvtVolume& box = static_cast<btDbvtProxy*>(proxy)->leaf->volume;
  PairCollector collect(m_main.getOverlappingPairCache(), proxy);
  (solitary(proxy) ? m_main : m_solitary).aabbTest(box.Mins(), box.Maxs(), collect);
}

btBroadphaseProxy* SplitBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                int shapeType, void* userPtr, int group, int mask,
                                                btDispatcher* dispatcher) {
  const bool alone = m_isSolitary(userPtr);
  btBroadphaseProxy* proxy =
      (alone ? m_solitary : m_main)
          .createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher);
  if (alone) rebalance(*static_cast<btDbvtProxy*>(proxy));
  pairAcross(proxy);
  return proxy;
}

void SplitBroadphase::rebalance(const btDbvtProxy& added) {
  // The tree sends a box through the child it is nearer, the second one on a tie: boxes in one
  // place pile up in a chain, each added one walking it all. Rebuilt once the new one lies
  // deeper than a balanced tree plus the square root of its size, the chain costs as much as
  // the rebuilds, and neither grows with the square of the count.
  btDbvt& tree = m_solitary.m_sets[0];
  int depth = 0;
  for (const btDbvtNode* n = added.leaf; n->parent; n = n->parent)
    ++depth;
  const int leaves = tree.m_leaves;
  if (depth > 2 * std::bit_width(static_cast<unsigned>(leaves)) + std::sqrt(leaves))
    tree.optimizeTopDown(2);
}

void SplitBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  (solitary(proxy) ? m_solitary : m_main).destroyProxy(proxy, dispatcher);
}

void SplitBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                              const btVector3& aabbMax, btDispatcher* dispatcher) {
  auto* p = static_cast<btDbvtProxy*>(proxy);
  const btDbvtNode* leaf = p->leaf;
  const btDbvtVolume before = leaf->volume;
  (solitary(proxy) ? m_solitary : m_main).setAabb(proxy, aabbMin, aabbMax, dispatcher);
  // The tree keeps a box grown for motion; while that holds the new box, no new pair can start.
  if (p->leaf != leaf || !sameBox(p->leaf->volume, before)) {
    pairAcross(proxy);
    m_main.m_needcleanup = true;
  }
}

void SplitBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin,
                              btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

void SplitBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                              btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                              const btVector3& aabbMax) {
  m_main.rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
  m_solitary.rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
}

void SplitBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
  m_main.aabbTest(aabbMin, aabbMax, callback);
  m_solitary.aabbTest(aabbMin, aabbMax, callback);
}

void SplitBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  m_main.calculateOverlappingPairs(dispatcher);
}

btOverlappingPairCache* SplitBroadphase::getOverlappingPairCache() {
  return m_main.getOverlappingPairCache();
}

const btOverlappingPairCache* SplitBroadphase::getOverlappingPairCache() const {
  return m_main.getOverlappingPairCache();
}

void SplitBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  btVector3 min2, max2;
  m_main.getBroadphaseAabb(aabbMin, aabbMax);
  m_solitary.getBroadphaseAabb(min2, max2);
  if (m_solitary.m_sets[0].m_root || m_solitary.m_sets[1].m_root) {
    if (!m_main.m_sets[0].m_root && !m_main.m_sets[1].m_root) {
      aabbMin = min2;
      aabbMax = max2;
    } else {
      aabbMin.setMin(min2);
      aabbMax.setMax(max2);
    }
  }
}

void SplitBroadphase::resetPool(btDispatcher* dispatcher) {
  m_main.resetPool(dispatcher);
  const bool empty = !m_solitary.m_sets[0].m_leaves && !m_solitary.m_sets[1].m_leaves;
  m_solitary.resetPool(dispatcher);
  // Bullet's reset restores its defaults; ours stay.
  m_solitary.m_deferedcollide = true;
  if (empty) m_solitary.m_gid = kSolitaryIds;
}

}  // namespace zf
