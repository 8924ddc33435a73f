#pragma once
// A small level for navigation tests, seen from above (x right, z forward), floors' tops at y 0:
//   - the main floor, x -10..10, z -5..5, with a wall across x = 0 from z = -5 to z = 2;
//   - an island, x 16..20, z -2..2, reached by nothing;
//   - a platform, x -3..3, z 9..15, across a 4-unit gap, reached only by a jump link from
//     (0, 0, 4) to (0, 0, 10).
#include <memory>

#include "core/nav/NavMeshAgent.h"
#include "core/nav/OffMeshLink.h"
#include "core/physics/BoxCollider.h"
#include "core/physics/Rigidbody.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "platform/detour/DetourNavServer.h"
#include "support/TestWorld.h"

namespace zf::test {

class NavTest : public TestWorld {
 protected:
  std::unique_ptr<BulletPhysicsServer> physics = std::make_unique<BulletPhysicsServer>(world);
  std::unique_ptr<DetourNavServer> nav = std::make_unique<DetourNavServer>(world);

  BoxCollider& block(const std::string& name, Vec3 center, Vec3 size) {
    SceneObject& o = world.createObject(name);
    o.transform().setPosition(center);
    auto& b = o.addComponent<BoxCollider>();
    b.setSize(size);
    return b;
  }

  void buildLevel() {
    block("Floor", {0, -0.5f, 0}, {20, 1, 10});
    block("Wall", {0, 1, -1.5f}, {0.5f, 2, 7});
    block("Island", {18, -0.5f, 0}, {4, 1, 4});
    block("Platform", {0, -0.5f, 12}, {6, 1, 6});
    SceneObject& l = world.createObject("Jump");
    auto& link = l.addComponent<OffMeshLink>();
    link.start = {0, 0, 4};
    link.end = {0, 0, 10};
    link.linkType = OffMeshLinkType::JumpAcross;
    link.biDirectional = false;
  }

  NavMeshAgent& agent(Vec3 at) {
    SceneObject& o = world.createObject("Agent");
    o.transform().setPosition(at);
    return o.addComponent<NavMeshAgent>();
  }

  // Frames until `done` holds (true) or `limit` frames pass (false).
  template <class F>
  bool runUntil(F done, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
};

}  // namespace zf::test
