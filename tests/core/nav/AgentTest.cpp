// Agents on a baked mesh: reaching a destination, partial paths, links crossed by their owner.
#include <glm/gtx/norm.hpp>

#include "NavFixture.h"
#include "core/physics/CapsuleCollider.h"
#include "core/physics/Physics.h"

namespace zf::test {
namespace {

// Every case on a mesh of two tiles and on one of many small ones, whose joins paths cross.
class AgentTest : public NavTest, public ::testing::WithParamInterface<int> {
 protected:
  // The level has to stand before the bake, which reads its colliders, and the tile size has to be
  // set before it too. Agents are added later by the tests, onto a finished mesh. The bake is
  // checked with EXPECT because the fatal ASSERT macros cannot be used in a constructor.
  AgentTest() {
    buildLevel();
    NavSettings s = nav->settings();
    s.tileSize = GetParam();
    nav->setSettings(s);
    EXPECT_TRUE(nav->bake());
  }
};

// Leaves height out, since the baked surface may lie a little off the floor's top; the tests check
// y separately, within 0.15.
float flatDistance(Vec3 a, Vec3 b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

TEST_P(AgentTest, ReachesADestinationAroundTheWall) {
  NavMeshAgent& a = agent({-6, 0, -3});
  ASSERT_TRUE(a.isOnNavMesh());
  const Vec3 goal{6, 0, -3};
  ASSERT_TRUE(a.setDestination(goal));
  frame();
  ASSERT_FALSE(a.pathPending());
  EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathComplete);
  const std::vector<Vec3> corners = a.pathCorners();
  // A straight path has two corners, its start and its end; the detour past the wall's end at z =
  // 2 needs at least one more.
  ASSERT_GE(corners.size(), 3u) << "around the wall's end, not through it";
  EXPECT_LT(glm::distance(corners.front(), a.transform().position()), 1e-3f);
  EXPECT_LT(flatDistance(corners.back(), goal), 0.2f);
  // The wall fills x -0.25 to 0.25 up to z = 2, so a corner must lie to one side of it or beyond
  // its end.
  for (const Vec3& c : corners)
    EXPECT_TRUE(c.x < -0.2f || c.x > 0.2f || c.z > 2) << "a corner inside the wall";
  const float before = a.remainingDistance();
  // The straight line is 12 long. The way by the wall's end is two legs of about 7.8, so the
  // remaining distance has to follow the path and not the direct line.
  EXPECT_GT(before, glm::distance(goal, a.transform().position()));

  ASSERT_TRUE(runUntil([&] { return flatDistance(a.transform().position(), goal) < 0.1f; }));
  EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_LT(a.remainingDistance(), 0.1f);
  EXPECT_NEAR(a.transform().position().y, 0, 0.15f) << "on the floor's surface";
  // The last leg runs from near (0, 2) to (6, -3), so the agent should face towards larger x and
  // smaller z.
  EXPECT_GT(a.transform().forward().x, 0.3f) << "turned the way it walked";
  EXPECT_LT(a.transform().forward().z, 0) << "(away from the wall's end)";
}

TEST_P(AgentTest, StopsShortByItsStoppingDistance) {
  NavMeshAgent& a = agent({-8, 0, 3});
  a.setStoppingDistance(2);
  ASSERT_TRUE(a.setDestination({-2, 0, 3}));
  frames(300);
  // The destination is at x = -2 and the agent comes from the left, so stopping 2 short leaves it
  // near -4.
  EXPECT_NEAR(a.transform().position().x, -4, 0.5f);
  // Stopping short does not drop the path.
  EXPECT_TRUE(a.hasPath());
  EXPECT_LT(glm::length(a.velocity()), 0.05f);
}

TEST_P(AgentTest, ADestinationOnAnUnconnectedIslandGivesAPartialPath) {
  NavMeshAgent& a = agent({5, 0, 3});
  ASSERT_TRUE(a.setDestination({18, 0, 0}));
  ASSERT_TRUE(runUntil([&] { return !a.pathPending(); }, 10));
  EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathPartial);
  frames(400);
  EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathPartial);
  const Vec3 p = a.transform().position();
  // The floor ends at x = 10, and the mesh is drawn in from that edge by about the agent's radius.
  EXPECT_GT(p.x, 9) << "at the edge nearest the island";
  EXPECT_LT(p.x, 10);
  EXPECT_TRUE(a.isOnNavMesh());
}

TEST_P(AgentTest, AJumpLinkIsCrossedOnlyWhenItsOwnerCompletesIt) {
  NavMeshAgent& a = agent({-6, 0, 3});
  // With this off, the agent waits at the link until completeOffMeshLink is called.
  a.setAutoTraverseOffMeshLink(false);
  a.setUpdateRotation(false);
  const Vec3 goal{1, 0, 13};
  ASSERT_TRUE(a.setDestination(goal));
  frame();
  EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathComplete) << "the link joins the platform";
  ASSERT_TRUE(runUntil([&] { return a.isOnOffMeshLink(); }));

  const OffMeshLinkData link = a.currentOffMeshLinkData();
  ASSERT_TRUE(link.valid);
  EXPECT_EQ(link.linkType, OffMeshLinkType::JumpAcross);
  EXPECT_LT(glm::distance(link.startPos, Vec3(0, 0, 4)), 0.2f);
  EXPECT_LT(glm::distance(link.endPos, Vec3(0, 0, 10)), 0.2f);
  ASSERT_TRUE(link.offMeshLink);
  EXPECT_EQ(link.offMeshLink->object().name, "Jump");
  EXPECT_TRUE(a.isOnNavMesh());

  // Held at the start for as long as the owner waits.
  const Vec3 held = a.transform().position();
  // The agent may be taken onto the link a little before its exact start, so the hold is measured
  // from where it stopped.
  EXPECT_LT(flatDistance(held, link.startPos), 1.5f);
  frames(120);
  EXPECT_TRUE(a.isOnOffMeshLink());
  EXPECT_LT(glm::distance(a.transform().position(), held), 1e-4f);
  EXPECT_EQ(glm::length(a.velocity()), 0);

  // The owner carries it over (as the enemy's jump does) and completes the link.
  for (int i = 1; i <= 20; ++i) {
    // The fraction runs from 0.05 to 1, so the last step lands on the link's end. A frame after
    // each move shows that the agent neither pulls the transform back nor ends the link by itself.
    a.transform().setPosition(glm::mix(held, link.endPos, i / 20.0f));
    frame();
    ASSERT_TRUE(a.isOnOffMeshLink());
  }
  // Called only once the transform is at the far end. The agent then goes on to the goal without a
  // new setDestination.
  a.completeOffMeshLink();
  EXPECT_FALSE(a.isOnOffMeshLink());
  EXPECT_FALSE(a.currentOffMeshLinkData().valid);
  EXPECT_LT(glm::distance(a.transform().position(), link.endPos), 0.2f);
  ASSERT_TRUE(runUntil([&] { return flatDistance(a.transform().position(), goal) < 0.1f; }));
  EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_P(AgentTest, WithAutomaticTraversalAnAgentCrossesALinkByItself) {
  NavMeshAgent& a = agent({-6, 0, 3});
  const Vec3 goal{1, 0, 13};
  ASSERT_TRUE(a.setDestination(goal));
  bool seenOnLink = false;
  ASSERT_TRUE(runUntil([&] {
    // The condition is tested before each frame, and the flag is kept once set, so a crossing that
    // ends long before the goal is still seen.
    seenOnLink = seenOnLink || a.isOnOffMeshLink();
    return flatDistance(a.transform().position(), goal) < 0.1f;
  }));
  EXPECT_TRUE(seenOnLink);
}

// As the enemies are: a capsule on a dynamic body, moved by its agent.
TEST_P(AgentTest, AnAgentCarriesItsDynamicBody) {
  NavMeshAgent& a = agent({-6, 0, 3});
  auto& capsule = a.object().addComponent<CapsuleCollider>();
  // Half of the height 1.8 is 0.9, so the capsule's lower end sits at the object's origin, on the
  // floor.
  capsule.setCenter({0, 0.9f, 0});
  capsule.setRadius(0.3f);
  capsule.setHeight(1.8f);
  // With rotation frozen, contacts cannot tip the capsule over.
  a.object().addComponent<Rigidbody>().setFreezeRotation(true);
  const Vec3 goal{6, 0, 3};
  ASSERT_TRUE(a.setDestination(goal));
  ASSERT_TRUE(runUntil([&] { return flatDistance(a.transform().position(), goal) < 0.1f; }));
  // Further frames after arrival give gravity time to show if the body were sinking or falling.
  frames(30);
  EXPECT_NEAR(a.transform().position().y, 0, 0.15f);
  RaycastHit hit;
  // The ray starts at (6, 1, 0) and runs towards larger z, meeting the capsule around z = 3 at a
  // height within its 1.8. A collider left at the start would be missed.
  ASSERT_TRUE(engine.physics().raycast(goal + Vec3(0, 1, -3), {0, 0, 1}, hit));
  EXPECT_EQ(hit.object(), &a.object()) << "its collider came along";
}

TEST_P(AgentTest, ALinkIsOneWayUnlessBidirectional) {
  NavMeshAgent& a = agent({1, 0, 12});
  ASSERT_TRUE(a.setDestination({-6, 0, 3}));
  frame();
  EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathPartial) << "no way back over a one-way link";
}

TEST_P(AgentTest, ATransformMovedByOthersMovesTheAgent) {
  NavMeshAgent& a = agent({-6, 0, 3});
  frame();
  // A move of one unit is taken over as the agent's new place and not undone in the next frame.
  a.transform().setPosition({-5, 0, 3});
  frame();
  EXPECT_LT(flatDistance(a.transform().position(), Vec3(-5, 0, 3)), 1e-3f);
  EXPECT_NEAR(a.transform().position().y, 0, 0.15f) << "kept on the mesh's surface";
  // Far: placed afresh there, path and all.
  ASSERT_TRUE(a.setDestination({6, 0, 3}));
  a.transform().setPosition({1, 0, 13});
  frames(2);
  EXPECT_LT(flatDistance(a.transform().position(), Vec3(1, 0, 13)), 0.1f);
  // From the platform the link cannot be taken backwards, so the old destination is now only
  // partly reachable. This shows that the path was worked out again from the new place.
  EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathPartial);
}

TEST_P(AgentTest, AnAgentFarFromTheMeshIsNotOnIt) {
  NavMeshAgent& a = agent({0, 30, 0});
  EXPECT_FALSE(a.isOnNavMesh());
  // Without a place on the mesh a destination is refused and no path is left behind; warp is what
  // puts the agent on the mesh.
  EXPECT_FALSE(a.setDestination({6, 0, 3}));
  EXPECT_TRUE(a.pathCorners().empty());
  EXPECT_TRUE(a.warp({6, 0, 3}));
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_LT(glm::distance(a.transform().position(), Vec3(6, 0, 3)), 0.15f);
}

TEST_P(AgentTest, AgentsEnabledBeforeTheBakeArePlacedByIt) {
  NavMeshAgent& a = agent({-6, 0, 3});
  a.setEnabled(false);
  // The agent is disabled during the exchange and enabled again on a server that has no mesh yet,
  // so only the later bake can place it.
  nav = std::make_unique<DetourNavServer>(world);
  NavSettings s = nav->settings();
  s.tileSize = GetParam();
  nav->setSettings(s);
  a.setEnabled(true);
  EXPECT_FALSE(a.isOnNavMesh());
  ASSERT_TRUE(nav->bake());
  EXPECT_TRUE(a.isOnNavMesh());
  a.setEnabled(false);
  EXPECT_FALSE(a.isOnNavMesh());
}

INSTANTIATE_TEST_SUITE_P(TileSizes, AgentTest, ::testing::Values(128, 24));

}  // namespace
}  // namespace zf::test
