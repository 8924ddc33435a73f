/*
 * Ties a navigation backend to its world and turns the scene into bake input. The constructor
 * enters the server in the world's frame systems and navigation slot, and the destructor takes it
 * out of both. A bake walks the objects through gather, then hands the triangles and links to the
 * subclass's build.
 */
#include "core/nav/NavServer.h"

#include <vector>

#include "core/nav/NavMeshAgent.h"
#include "core/nav/OffMeshLink.h"
#include "core/object/World.h"
#include "core/physics/Collider.h"

namespace zf {

NavServer::NavServer(World& world, NavSettings settings) : m_world(world), m_settings(settings) {
  world.addSystem(this);
  world.backends().navigation = this;
}

NavServer::~NavServer() {
  m_world.removeSystem(this);
  // Only a slot still holding this server is emptied; one made later on the same world keeps its
  // place.
  Backends::leave(m_world.backends().navigation, this);
}

NavBuildInput NavServer::gather(World& world, const NavSettings& settings) {
  NavBuildInput in;
  world.visit(
      [&](SceneObject& o) {
        // The & 31 keeps the shift within an int's bits. Layer 3 with mask 8 gives 1 and is baked;
        // layer 2 gives 0.
        const bool bakedLayer = (settings.layerMask >> (o.layer() & 31)) & 1;
        for (Component* c : o.components()) {
          if (c->destroyed()) continue;
          if (bakedLayer && c->classInfo().isA(Collider::staticClass())) {
            auto* col = static_cast<Collider*>(c);
            if (!col->enabled() || col->isTrigger() || col->findRigidbody()) continue;
            appendTriangles(col->scaledShape(), o.transform().position(), o.transform().rotation(),
                            in.vertices, in.triangles);
          } else if (c->classInfo().isA(OffMeshLink::staticClass())) {
            // A link is not a collider: its layer does not matter.
            auto* l = static_cast<OffMeshLink*>(c);
            if (!l->enabled()) continue;
            NavLinkDesc d;
            d.start = l->startPosition();
            d.end = l->endPosition();
            // A radius of 0 or less falls back to the agent radius of the settings.
            d.radius = l->radius > 0 ? l->radius : settings.agentRadius;
            d.biDirectional = l->biDirectional;
            d.type = l->linkType;
            d.area = l->area;
            d.source = l;
            in.links.push_back(d);
          }
        }
        return true;
      },
      false);
  return in;
}

bool NavServer::bake(World& world) {
  return build(gather(world, m_settings));
}

// Clearing both pointers keeps the agent's onDisable and destructor from calling a server that is
// gone.
void NavServer::detach(NavMeshAgent& agent) {
  agent.m_state = nullptr;
  agent.m_server = nullptr;
}

}  // namespace zf
