#pragma once
// Bullet's tree broadphase, with the objects that never pair with one another kept in a tree of
// their own. Bullet finds every overlapping pair and only then asks the filter: 20,000 static
// boxes in one place cost 200 million filter calls as they are added, all refused. Here a
// "solitary" object (decided by `isSolitary` from its collision object when its proxy is made)
// is only tested against the other tree, so adding one costs a tree query, however many
// solitary objects it overlaps. Pairs between two ordinary objects are found as Bullet finds
// them; the one pair cache holds both kinds, and Bullet's own clean-up drops the pairs whose
// boxes part.
#include <btBulletCollisionCommon.h>

#include <array>

namespace zf {

class SplitBroadphase : public btBroadphaseInterface {
 public:
  // `isSolitary` receives a proxy's client object (the btCollisionObject).
  explicit SplitBroadphase(bool (*isSolitary)(const void* clientObject));

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                 void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                 btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
               const btVector3& aabbMin = btVector3(0, 0, 0),
               const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override;
  const btOverlappingPairCache* getOverlappingPairCache() const override;
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void resetPool(btDispatcher* dispatcher) override;
  void printStats() override {}

  // Both, in the order rayTest walks them (the casts walk them themselves, BroadphaseWalk.h).
  std::array<const btDbvtBroadphase*, 2> parts() const { return {&m_main, &m_solitary}; }

 private:
  bool solitary(const btBroadphaseProxy* proxy) const;
  void rebalance(const btDbvtProxy& added);
  // Adds the pairs of `proxy` with the objects of the other tree its box overlaps.
  void pairAcross(btBroadphaseProxy* proxy);

  bool (*m_isSolitary)(const void*);
  btDbvtBroadphase m_main;      // ordinary objects; owns the pair cache
  btDbvtBroadphase m_solitary;  // never collided with itself
};

}  // namespace zf
