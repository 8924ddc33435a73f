// Physics and navigation through the engine ("NAME/ours") against the same work done by direct
// library calls ("NAME/raw") in the same run and the same level: a 200 x 200 terrain mesh of
// 32,768 triangles with 300 static boxes on it, 40 characters (capsule on a rotation-locked
// body) and 40 navigation agents. Pairs to compare: the ratio ours / raw of each NAME.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "core/engine/Engine.h"
#include "core/log/Log.h"
#include "core/nav/NavMeshAgent.h"
#include "core/object/World.h"
#include "core/physics/BoxCollider.h"
#include "core/physics/CapsuleCollider.h"
#include "core/physics/MeshCollider.h"
#include "core/physics/Physics.h"
#include "core/physics/Rigidbody.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "platform/detour/DetourBuild.h"
#include "platform/detour/DetourNavServer.h"

namespace zf {
namespace {

// Times each engine call beside a direct Bullet, Recast or Detour call. The paired benchmarks
// share one level, built on first use and kept for the whole run, so bodies and agents start each
// benchmark where the previous one left them. The raw halves take the Bullet world, the navigation
// mesh and the bake settings out of the engine's own servers; only the raw crowd and the raw bake
// build structures of their own. The two collider benchmarks at the end stand apart and make a new
// engine in each iteration.
constexpr float kHalf = 100;  // the level spans -100..100 on x and z
// 128 x 128 quads of two triangles each give the 32,768 triangles.
constexpr int kGrid = 128;    // terrain quads per side
constexpr int kBoxes = 300;
constexpr int kCharacters = 40;
constexpr int kAgents = 40;
constexpr int kRays = 1024;
constexpr float kDt = 0.02f;
constexpr float kFrame = 1.0f / 60;

// Heights stay within -2..2. The terrain mesh takes this function only at its grid points, so
// between them the flat triangles differ a little from it, and things placed by it stand close to
// the surface rather than exactly on it.
float terrainHeight(float x, float z) {
  return 2 * std::sin(x * 0.04f) * std::cos(z * 0.05f);
}

// The members' order matters: `world` refers into `engine`, and the two servers, declared after
// both, are destroyed before the world they were made on.
struct Level {
  Engine engine;
  World& world = engine.world();
  std::unique_ptr<BulletPhysicsServer> physics;
  std::unique_ptr<DetourNavServer> nav;
  std::vector<Rigidbody*> characters;
  std::vector<NavMeshAgent*> agents;
  // Indexed by leg first and then by agent: agentGoals[1][5] is the second goal of agent 5.
  std::vector<Vec3> agentGoals[2];  // each agent walks between its two goals
  // Kept here and not in the benchmark, because the library may call a benchmark function several
  // times to settle its iteration count, and the agents keep their last destination between calls.
  std::vector<int> agentLeg = std::vector<int>(kAgents, 0);  // the goal it walks to
  std::vector<Vec3> rayFrom, rayDir;

  Level() {
    Log::setLevel(LogLevel::Error);
    physics = std::make_unique<BulletPhysicsServer>(world);
    nav = std::make_unique<DetourNavServer>(world);
    // The fixed seed gives the same level on each run. All the draws share this one sequence, so
    // an added or removed draw changes everything placed after it.
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) {
      return std::uniform_real_distribution<float>(lo, hi)(rng);
    };

    auto mesh = std::make_shared<TriangleMesh>();
    // 200 / 128 = 1.5625 units per quad.
    const float step = 2 * kHalf / kGrid;
    // One more point than quads on each side, 129 x 129 = 16,641 vertices, stored row by row with
    // i running fastest, which `at` below relies on.
    for (int j = 0; j <= kGrid; ++j)
      for (int i = 0; i <= kGrid; ++i) {
        const float x = -kHalf + i * step, z = -kHalf + j * step;
        mesh->vertices.push_back({x, terrainHeight(x, z), z});
      }
    // Index of grid point (i, j) in the vertex list: at(2, 1) is 1 * 129 + 2 = 131.
    auto at = [](int i, int j) { return j * (kGrid + 1) + i; };
    // Both triangles of a quad are wound so that their normals point up (the z edge crossed with
    // the x edge gives +y). Recast judges whether a triangle is walkable by the upward part of
    // that normal, so the order of the corners matters.
    for (int j = 0; j < kGrid; ++j)
      for (int i = 0; i < kGrid; ++i)
        mesh->triangles.insert(
            mesh->triangles.end(),
            {at(i, j), at(i, j + 1), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)});
    SceneObject& level = world.createObject("Level");
    world.createObject("Terrain", &level.transform()).addComponent<MeshCollider>().setMesh(mesh);

    std::vector<BoxCollider*> boxes;
    for (int b = 0; b < kBoxes; ++b) {
      SceneObject& o = world.createObject("Box", &level.transform());
      const float x = uniform(-90, 90), z = uniform(-90, 90);
      // Braces evaluate the three draws from left to right; as plain function arguments their
      // order would be up to the compiler, and so would the level.
      const Vec3 size{uniform(1, 5), uniform(1, 3), uniform(1, 5)};
      // Sunk 0.2 into the ground, to close most of the gap a slope would leave under an edge. A
      // box 2 high has its centre 0.8 above the terrain and its bottom 0.2 below it.
      o.transform().setPosition({x, terrainHeight(x, z) + size.y * 0.5f - 0.2f, z});
      o.transform().setRotation(math::euler(0, uniform(0, 360), 0));
      boxes.push_back(&o.addComponent<BoxCollider>());
      boxes.back()->setSize(size);
    }

    for (int c = 0; c < kCharacters; ++c) {
      SceneObject& o = world.createObject("Character");
      // Eight columns 8 apart and five rows 10 apart; `c / 8` is meant as an integer division.
      // Character 39 stands at x = -30 + 7 * 8 = 26, z = -20 + 4 * 10 = 20.
      const float x = -30 + (c % 8) * 8.0f, z = -20 + (c / 8) * 10.0f;
      o.transform().setPosition({x, terrainHeight(x, z) + 0.05f, z});
      auto& capsule = o.addComponent<CapsuleCollider>();
      // Half the height, so the object's origin lies at the feet; groundCheckStart counts on that.
      capsule.setCenter({0, 0.9f, 0});
      capsule.setRadius(0.3f);
      capsule.setHeight(1.8f);
      auto& rb = o.addComponent<Rigidbody>();
      rb.setMass(70);
      // Without this the capsules would tip over once they are pushed about.
      rb.setFreezeRotation(true);
      characters.push_back(&rb);
    }

    // Casts start in free space, as shots do: one starting inside a collider is different work
    // (Bullet stops there at once; ours skips what a cast starts in).
    while (static_cast<int>(rayFrom.size()) < kRays) {
      const float x = uniform(-90, 90), z = uniform(-90, 90);
      const Vec3 from{x, terrainHeight(x, z) + 1.5f, z};
      bool inside = false;
      for (BoxCollider* b : boxes) {
        const Bounds bounds = b->bounds();
        // The margin of 0.3 is wider than the 0.25 radius of the sphere casts, so these too start
        // clear of the boxes. For a turned box the bounds are larger than the box itself, which
        // rejects some free points but lets no inside one through.
        inside = inside || Bounds{bounds.center, bounds.extents + Vec3(0.3f)}.contains(from);
      }
      if (inside) continue;
      rayFrom.push_back(from);
      // Any heading, mostly tilted downwards. At the steepest pitch, -0.3, a ray from 1.5 above
      // flat ground lands after 1.5 / sin(0.3), about 5 units; those tilted up may hit nothing.
      const float yaw = uniform(0, 6.2831853f), pitch = uniform(-0.3f, 0.05f);
      // Unit length by construction, so the raw casts can multiply it by the range to get their
      // end point.
      rayDir.push_back(
          {std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)});
    }

    // Has to come before the agents: their goals are looked up on the baked mesh.
    nav->bake(world);
    for (int a = 0; a < kAgents; ++a) {
      SceneObject& o = world.createObject("Agent");
      const float x = uniform(-80, 80), z = uniform(-80, 80);
      o.transform().setPosition({x, terrainHeight(x, z), z});
      auto& agent = o.addComponent<NavMeshAgent>();
      agents.push_back(&agent);
      for (auto& goals : agentGoals) {
        NavMeshHit hit;
        const float gx = uniform(-80, 80), gz = uniform(-80, 80);
        // Moves the random point onto the mesh, searching up to 10 units around it, since the
        // point itself may lie under a box.
        engine.navigation().samplePosition({gx, terrainHeight(gx, gz), gz}, hit, 10,
                                           NavMesh::kAllAreas);
        goals.push_back(hit.position);
      }
      // The first leg, in agreement with the zeros in agentLeg.
      agent.setDestination(agentGoals[0].back());
    }
  }
};

// Built by the first benchmark that asks for it. Each one asks before its timing loop, so the
// building is never measured.
Level& level() {
  static Level l;
  return l;
}

// --- ray casts

void RaycastOurs(benchmark::State& state) {
  Level& l = level();
  RaycastHit hit;
  int hits = 0;
  for (auto _ : state)
    for (int r = 0; r < kRays; ++r)
      hits += l.engine.physics().raycast(l.rayFrom[r], l.rayDir[r], hit, 100);
  // Uses the sum, so the compiler can't drop the casts as work without a result.
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * kRays);
}

void RaycastRaw(benchmark::State& state) {
  Level& l = level();
  btDiscreteDynamicsWorld& w = l.physics->dynamicsWorld();
  int hits = 0;
  for (auto _ : state)
    for (int r = 0; r < kRays; ++r) {
      // Bullet takes two end points where the engine takes a direction and a range; 100 is the
      // range given in RaycastOurs.
      const Vec3 a = l.rayFrom[r], b = a + l.rayDir[r] * 100.0f;
      // Made anew for each ray, because the callback keeps the closest hit so far and would carry
      // it over to the next ray.
      btCollisionWorld::ClosestRayResultCallback cb({a.x, a.y, a.z}, {b.x, b.y, b.z});
      // Replaces the callback's own default, which accepts every layer.
      cb.m_collisionFilterMask = Physics::kDefaultRaycastLayers;
      w.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
      hits += cb.hasHit();
    }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * kRays);
}

// --- sphere casts (as the enemies shoot: radius 0.25, 40 units)

void SphereCastOurs(benchmark::State& state) {
  Level& l = level();
  RaycastHit hit;
  int hits = 0;
  for (auto _ : state)
    for (int r = 0; r < kRays; ++r)
      hits += l.engine.physics().sphereCast(l.rayFrom[r], 0.25f, l.rayDir[r], hit, 40);
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * kRays);
}

void SphereCastRaw(benchmark::State& state) {
  Level& l = level();
  btDiscreteDynamicsWorld& w = l.physics->dynamicsWorld();
  // One shape serves all the casts, so its construction stays out of the time.
  btSphereShape sphere(0.25f);
  int hits = 0;
  for (auto _ : state)
    for (int r = 0; r < kRays; ++r) {
      const Vec3 a = l.rayFrom[r], b = a + l.rayDir[r] * 40.0f;
      btTransform from, to;
      // A default btTransform is uninitialised, and setOrigin fills in only the position, so the
      // rotation has to be set as well.
      from.setIdentity();
      to.setIdentity();
      from.setOrigin({a.x, a.y, a.z});
      to.setOrigin({b.x, b.y, b.z});
      btCollisionWorld::ClosestConvexResultCallback cb(from.getOrigin(), to.getOrigin());
      cb.m_collisionFilterMask = Physics::kDefaultRaycastLayers;
      w.convexSweepTest(&sphere, from, to, cb);
      hits += cb.hasHit();
    }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * kRays);
}

// --- the player's ground check: a sphere of the capsule's radius cast down from inside the
// character's own capsule, for each of the 40 characters; raw, the library leaves the own body
// out in its broad-phase callback, as a caller knowing its body would

constexpr float kFootRadius = 0.3f;

// The sphere's centre starts 0.6 above the feet, so it spans 0.3 to 0.9 inside the capsule. Both
// halves cast it 0.9 down: over flat ground at foot level it touches after 0.3, and it still finds
// ground up to 0.6 below the feet.
Vec3 groundCheckStart(const Rigidbody& rb) {
  return rb.transform().position() + vec3::up * (2 * kFootRadius);
}

void GroundCheckOurs(benchmark::State& state) {
  Level& l = level();
  RaycastHit hit;
  int hits = 0;
  for (auto _ : state)
    for (const Rigidbody* rb : l.characters)
      hits += l.engine.physics().sphereCast(groundCheckStart(*rb), kFootRadius, vec3::down, hit,
                                            kFootRadius + 0.6f);
  benchmark::DoNotOptimize(hits);
  // Mean number of characters with ground under them per iteration, at most 40. The two halves
  // should report about the same, or they are not doing the same work.
  state.counters["grounded"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kCharacters);
}

void GroundCheckRaw(benchmark::State& state) {
  Level& l = level();
  btDiscreteDynamicsWorld& w = l.physics->dynamicsWorld();
  struct NotOwn : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* own;
    NotOwn(const btVector3& a, const btVector3& b, const btCollisionObject* o)
        : ClosestConvexResultCallback(a, b), own(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      // Drops the own body before any exact shape test is spent on it; other objects still go
      // through the usual group and mask test.
      return proxy->m_clientObject != own && ClosestConvexResultCallback::needsCollision(proxy);
    }
  };
  btSphereShape sphere(kFootRadius);
  int hits = 0;
  for (auto _ : state)
    for (Rigidbody* rb : l.characters) {
      const Vec3 a = groundCheckStart(*rb), b = a + vec3::down * (kFootRadius + 0.6f);
      btTransform from, to;
      from.setIdentity();
      to.setIdentity();
      from.setOrigin({a.x, a.y, a.z});
      to.setOrigin({b.x, b.y, b.z});
      NotOwn cb(from.getOrigin(), to.getOrigin(), BulletPhysicsServer::bodyOf(*rb));
      cb.m_collisionFilterMask = Physics::kDefaultRaycastLayers;
      w.convexSweepTest(&sphere, from, to, cb);
      hits += cb.hasHit();
    }
  benchmark::DoNotOptimize(hits);
  state.counters["grounded"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kCharacters);
}

// --- one physics step, the 40 characters walking in circles

Vec3 walk(int c, int64_t n) {
  // Speed 2, turning 0.01 radian per step. At 0.02 s a step that is 0.5 radian per second, so a
  // circle of radius 2 / 0.5 = 4. Adding c sets each character off in a different direction.
  const float a = static_cast<float>(n) * 0.01f + static_cast<float>(c);
  return {2 * std::cos(a), 0, 2 * std::sin(a)};
}

void PhysicsStepOurs(benchmark::State& state) {
  Level& l = level();
  int64_t n = 0;
  for (auto _ : state) {
    ++n;
    for (int c = 0; c < kCharacters; ++c) {
      Rigidbody& rb = *l.characters[c];
      const Vec3 v = walk(c, n);
      // Only the horizontal part is driven. The vertical speed is kept, so that gravity and the
      // ground go on acting on the body.
      rb.setVelocity({v.x, rb.velocity().y, v.z});
    }
    // Called on the server directly, which leaves the rest of a world tick out of the time.
    l.physics->physicsStep(kDt);
  }
}

void PhysicsStepRaw(benchmark::State& state) {
  Level& l = level();
  btDiscreteDynamicsWorld& w = l.physics->dynamicsWorld();
  // Looked up ahead of the loop, so the raw time holds Bullet's work alone.
  std::vector<btRigidBody*> bodies;
  for (Rigidbody* rb : l.characters)
    bodies.push_back(BulletPhysicsServer::bodyOf(*rb));
  int64_t n = 0;
  for (auto _ : state) {
    ++n;
    for (int c = 0; c < kCharacters; ++c) {
      const Vec3 v = walk(c, n);
      bodies[c]->setLinearVelocity({v.x, bodies[c]->getLinearVelocity().y(), v.z});
      // Bullet puts slow bodies to sleep, and setting a velocity doesn't wake them.
      bodies[c]->activate(true);
    }
    // With 0 substeps allowed, Bullet takes exactly one step of the length given, with no leftover
    // time stored and no interpolation.
    w.stepSimulation(kDt, 0, kDt);
  }
  // Put the transforms where the raw steps left the bodies.
  for (int c = 0; c < kCharacters; ++c)
    l.characters[c]->setPosition({bodies[c]->getWorldTransform().getOrigin().x(),
                                  bodies[c]->getWorldTransform().getOrigin().y(),
                                  bodies[c]->getWorldTransform().getOrigin().z()});
}

// --- crowd update, 40 agents walking between two goals each

void CrowdOurs(benchmark::State& state) {
  Level& l = level();
  std::vector<int>& leg = l.agentLeg;
  for (auto _ : state) {
    l.nav->animate(kFrame);
    for (int a = 0; a < kAgents; ++a) {
      NavMeshAgent& agent = *l.agents[a];
      const Vec3 goal = l.agentGoals[leg[a]][a];
      // Height is ignored below: arriving means being within 1 unit on the ground plane, and
      // squared lengths save the root.
      const Vec3 d = agent.transform().position() - goal;
      if (d.x * d.x + d.z * d.z < 1) {
        // Flips between 0 and 1, so the agent turns back to its other goal.
        leg[a] ^= 1;
        agent.setDestination(l.agentGoals[leg[a]][a]);
      }
    }
  }
  int moving = 0;
  for (NavMeshAgent* a : l.agents) {
    // Agents faster than 0.5 at the end. It shows that the crowd was really walking while it was
    // timed, and can be compared with the raw half.
    moving += glm::length(a->velocity()) > 0.5f;
  }
  state.counters["moving"] = moving;
}

void CrowdRaw(benchmark::State& state) {
  Level& l = level();
  dtNavMesh* mesh = l.nav->navMesh();
  dtCrowd* ours = l.nav->crowd();
  // A second crowd on the same mesh, with the engine's filter and avoidance settings copied in.
  // The engine's own crowd is only read here, never updated.
  dtCrowd* crowd = dtAllocCrowd();
  // Room for 128 agents of radius up to 0.5, well above the 40 added.
  crowd->init(128, 0.5f, mesh);
  *crowd->getEditableFilter(0) = *ours->getFilter(0);
  crowd->setObstacleAvoidanceParams(0, ours->getObstacleAvoidanceParams(0));
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  query->init(mesh, 2048);
  // Half sizes of the search box: 2 to each side and 4 up and down.
  const float ext[3] = {2, 4, 2};
  std::vector<int> ids, leg(kAgents, 0);
  // Detour wants a polygon and a point on it as a target, so the goal is first matched to the
  // nearest polygon. Passing &g.x relies on Vec3 being three floats in a row.
  auto request = [&](int a) {
    dtPolyRef ref = 0;
    float nearest[3];
    const Vec3 g = l.agentGoals[leg[a]][a];
    query->findNearestPoly(&g.x, ext, crowd->getFilter(0), &ref, nearest);
    crowd->requestMoveTarget(ids[a], ref, nearest);
  };
  for (int a = 0; a < kAgents; ++a) {
    // Starts from where the engine's agents stand now, which is wherever CrowdOurs left them if it
    // ran before.
    const Vec3 p = l.agents[a]->transform().position();
    // All 40 take the settings of the engine's first agent, so they are alike in size and speed.
    ids.push_back(crowd->addAgent(&p.x, &ours->getAgent(0)->params));
    request(a);
  }
  for (auto _ : state) {
    crowd->update(kFrame, nullptr);
    for (int a = 0; a < kAgents; ++a) {
      const float* p = crowd->getAgent(ids[a])->npos;
      const Vec3 goal = l.agentGoals[leg[a]][a];
      if ((p[0] - goal.x) * (p[0] - goal.x) + (p[2] - goal.z) * (p[2] - goal.z) < 1) {
        leg[a] ^= 1;
        request(a);
      }
    }
  }
  int moving = 0;
  for (int id : ids)
    moving += dtVlen(crowd->getAgent(id)->vel) > 0.5f;
  state.counters["moving"] = moving;
  // The query and the crowd were allocated here; the mesh they ran on belongs to the level's
  // server and must stay.
  dtFreeNavMeshQuery(query);
  dtFreeCrowd(crowd);
}

// --- the navigation mesh bake of the level

void BakeOurs(benchmark::State& state) {
  Level& l = level();
  for (auto _ : state)
    benchmark::DoNotOptimize(l.nav->bake(l.world));
}

// The same on one thread, for phones with few cores (not a pair: the raw bake has no tiles).
void BakeOneThread(benchmark::State& state) {
  Level& l = level();
  // The server is shared, so its settings are put back after the loop; otherwise later bakes would
  // run on one thread too.
  const NavSettings before = l.nav->settings();
  NavSettings s = before;
  s.bakeThreads = 1;
  l.nav->setSettings(s);
  for (auto _ : state)
    benchmark::DoNotOptimize(l.nav->bake(l.world));
  l.nav->setSettings(before);
}

void BakeRaw(benchmark::State& state) {
  Level& l = level();
  const NavSettings s = l.nav->settings();
  // Gathered once before the loop, so the raw time starts at the triangles and doesn't include
  // collecting them from the world.
  const NavBuildInput in = NavServer::gather(l.world, s);
  // Recast reads plain float triples, so this needs Vec3 to be tightly packed and the list not to
  // be empty.
  const float* verts = &in.vertices[0].x;
  const int nv = static_cast<int>(in.vertices.size());
  const int nt = static_cast<int>(in.triangles.size() / 3);
  for (auto _ : state) {
    float bmin[3], bmax[3];
    rcCalcBounds(verts, nv, bmin, bmax);
    // One grid over the whole level, from the same settings as the engine's bake.
    rcConfig cfg = recastConfig(s, bmin, bmax);
    rcContext ctx(false);
    rcHeightfield* hf = rcAllocHeightfield();
    rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    // Zero is Recast's unwalkable area; the next call marks only the triangles that are flat
    // enough.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, in.triangles.data(), nt,
                            areas.data());
    rcRasterizeTriangles(&ctx, verts, nv, in.triangles.data(), areas.data(), nt, *hf,
                         cfg.walkableClimb);
    // This filter adds walkable spans, such as low steps, and the two after it take spans away.
    // Run last, it could bring back what they removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
    rcFreeHeightField(hf);
    // Pulls the walkable area in by the agent's radius, so a path can treat the agent as a point.
    rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    // rcBuildRegions grows its regions from this field, so it has to be built first.
    rcBuildDistanceField(&ctx, *chf);
    rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    rcContourSet* cset = rcAllocContourSet();
    rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    // Takes its heights from the compact heightfield, which is why that one is freed only at the
    // end.
    rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                          *dmesh);
    // Recast leaves the flags at zero, and Detour's query filter refuses a polygon without any
    // flag.
    for (int i = 0; i < pmesh->npolys; ++i)
      pmesh->flags[i] = 1;
    // Zeroed, so that the fields not set below, such as the off-mesh links, count as absent.
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // These three are in world units, while the fields of the same names in cfg are counted in
    // cells.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    dtCreateNavMeshData(&p, &data, &size);
    dtNavMesh* nav = dtAllocNavMesh();
    // The flag hands the data block over to the mesh, so dtFreeNavMesh frees it too and it must
    // not be freed separately.
    nav->init(data, size, DT_TILE_FREE_DATA);
    dtFreeNavMesh(nav);
    rcFreePolyMeshDetail(dmesh);
    rcFreePolyMesh(pmesh);
    rcFreeContourSet(cset);
    rcFreeCompactHeightfield(chf);
  }
}

// Many colliders on one object (a compound built box by box): adding each must not cost more
// as the object's component list grows, nor as more of them overlap (in one place: all of them
// at the object's origin). Time per collider added, destruction left out.
template <bool kOnePlace>
void ManyCollidersOnOneObject(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const float spacing = kOnePlace ? 0.0f : 3.0f;
  for (auto _ : state) {
    state.PauseTiming();
    // A new engine each time, so the object starts with no colliders; building it is not timed.
    auto engine = std::make_unique<Engine>();
    auto physics = std::make_unique<BulletPhysicsServer>(engine->world());
    SceneObject& o = engine->world().createObject("Compound");
    state.ResumeTiming();
    // Rows of 100: with a spacing of 3, collider 250 goes to x = 50 * 3 = 150, z = 2 * 3 = 6.
    for (int i = 0; i < n; ++i)
      o.addComponent<BoxCollider>().setCenter(
          {spacing * static_cast<float>(i % 100), 0, spacing * static_cast<float>(i / 100)});
    state.PauseTiming();
    // The physics server was made on the engine's world, so it has to go first.
    physics.reset();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// Many colliders of one body resting on a floor, each touching it: every pair is delivered to
// the body's behaviours each step, and each collider leaves its pairs when the body goes. Both
// must cost in proportion to the pairs, not to the pairs times the object's components. Time of
// `kSteps` steps and of the destruction, the world's building left out.
void ContactsOfOneBody(benchmark::State& state) {
  constexpr int kSteps = 30;
  const int n = static_cast<int>(state.range(0));
  std::size_t touching = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    World& world = engine->world();
    auto physics = std::make_unique<BulletPhysicsServer>(world);
    SceneObject& floor = world.createObject("Floor");
    // Puts the floor's top at y = 0. The boxes below have a half height of 0.25 and start at 0.26,
    // so they drop the last 0.01 in the first few steps.
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().setSize({1000, 1, 1000});
    SceneObject& body = world.createObject("Body");
    body.transform().setPosition({0, 0.26f, 0});
    for (int i = 0; i < n; ++i) {
      auto& box = body.addComponent<BoxCollider>();
      box.setSize({0.5f, 0.5f, 0.5f});
      // A grid of 0.5 boxes 1 apart, so they don't touch each other, roughly centred on the body
      // to keep it level. With n = 4000, box 250 lies at x = 50 - 100 = -50, z = 1 - 10 = -9.
      box.setCenter({static_cast<float>(i % 200 - 100), 0, static_cast<float>(i / 200 - n / 400)});
    }
    body.addComponent<Rigidbody>();
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s)
      physics->physicsStep(kDt);
    // Read before the body is destroyed, as its pairs go with it.
    touching = physics->contacts().touchingCount();
    world.destroyNow(body);
    state.PauseTiming();
    physics.reset();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["touching"] = static_cast<double>(touching);
  state.SetItemsProcessed(state.iterations() * n);
}

// Benchmarks run in the order registered here, so each pair runs back to back on nearly the same
// state, and the bakes come after the casts and the walking.
BENCHMARK(RaycastOurs)->Name("Raycast/ours");
BENCHMARK(RaycastRaw)->Name("Raycast/raw");
BENCHMARK(SphereCastOurs)->Name("SphereCast/ours");
BENCHMARK(SphereCastRaw)->Name("SphereCast/raw");
BENCHMARK(GroundCheckOurs)->Name("GroundCheck40/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(GroundCheckRaw)->Name("GroundCheck40/raw")->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepOurs)->Name("PhysicsStep40/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepRaw)->Name("PhysicsStep40/raw")->Unit(benchmark::kMicrosecond);
BENCHMARK(CrowdOurs)->Name("CrowdUpdate40/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(CrowdRaw)->Name("CrowdUpdate40/raw")->Unit(benchmark::kMicrosecond);
BENCHMARK(BakeOurs)->Name("NavBake/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BakeRaw)->Name("NavBake/raw")->Unit(benchmark::kMillisecond);
// A single iteration for each size, since the untimed building would otherwise be repeated many
// times. The items per second should stay about level from 1,000 to 20,000; a steep fall means the
// cost per collider grows.
BENCHMARK(ManyCollidersOnOneObject<false>)
    ->Name("AddBoxColliders")
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ManyCollidersOnOneObject<true>)
    ->Name("AddBoxCollidersInOnePlace")
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ContactsOfOneBody)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BakeOneThread)->Name("NavBakeOneThread")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zf

BENCHMARK_MAIN();
