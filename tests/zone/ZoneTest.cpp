#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "support/WorldRefs.h"
#include "zone/ZoneWorld.h"

namespace zf::test {
namespace {

// A listener bound in a scene file; it keeps the Timer it is handed.
class TimerProbe : public Behaviour {
  ZF_COMPONENT(TimerProbe, Behaviour)
 public:
  std::vector<const Timer*> seen;
  void Seen(Timer& t) { seen.push_back(&t); }
};

}  // namespace

ZF_REGISTER(TimerProbe) {
  addTimerOperation("Seen", &TimerProbe::Seen);
}

namespace {

// Lets a test put the shared shutting-down flag back: it is never cleared in play.
struct ZoneShutdown : Singleton<Zone> {
  static bool set() { return m_ShuttingDown; }
  static void clear() { m_ShuttingDown = false; }
};

void expectCircle(const ZoneCircleBase& c, Vec3 p, float r, const std::string& what) {
  EXPECT_NEAR(c.Position.x, p.x, 1e-3) << what;
  EXPECT_NEAR(c.Position.y, p.y, 1e-3) << what;
  EXPECT_NEAR(c.Position.z, p.z, 1e-3) << what;
  EXPECT_NEAR(c.Radius, r, 1e-2) << what;
}

using ZoneTest = ZoneWorld;

TEST_F(ZoneTest, WorkedExampleSchedule) {
  // Intermediate centres lie on the line from first to last at the zone's own height, at
  // t = 1/6 .. 4/6: the divisor is the number of circles.
  const Vec3 F{10, 3, -20}, L{70, 8, 40};
  makeZone(6, {&circle("First", F, 300)}, {&circle("Last", L, 20)}, {0, 2, 0});
  frame();
  ASSERT_EQ(zone->ZoneCircles.size(), 6u);
  const float radii[] = {300, 253.333f, 206.667f, 160, 113.333f, 20};
  const float shrink[] = {70, 70, 70, 70, 140, 0};
  for (int k = 0; k < 6; ++k) {
    const auto& c = zone->ZoneCircles[static_cast<std::size_t>(k)];
    const float a = k == 5 ? 1.0f : static_cast<float>(k) / 6.0f;
    const Vec3 p = k == 0 ? F : k == 5 ? L : Vec3{F.x + (L.x - F.x) * a, 2, F.z + (L.z - F.z) * a};
    expectCircle(c.PositionAndRadius, p, radii[k], "circle " + std::to_string(k));
    EXPECT_NEAR(c.ShrinkingTime, shrink[k], 1e-2) << "circle " << k;
    EXPECT_EQ(c.StartDelay, 20) << "circle " << k;
  }
  expectCircle(zone->CurrentSafeZone, F, 300, "current");
  expectCircle(zone->NextSafeZone, zone->ZoneCircles[1].PositionAndRadius.Position, 253.333f,
               "next");
}

TEST_F(ZoneTest, CurveIsClampedAndAnyShapeIsAccepted) {
  struct Case {
    const char* what;
    Curve curve;
    float middleRadius;  // every intermediate circle's
    float lastShrink;    // from circle 4 to the last
  };
  const Case cases[] = {
      {"below 0 counts as 0", Curve::constant(-1), 300, 420},
      {"above 1 counts as 1", Curve::constant(2), 20, 0},
  };
  for (const Case& c : cases) {
    makeZone(6, {&circle("First", {0, 0, 0}, 300)}, {&circle("Last", {50, 0, 0}, 20)});
    zone->ZoneCirclesSizeCurve = c.curve;
    zone->StartupTheZoneOnStart = false;
    frame();
    ASSERT_EQ(zone->ZoneCircles.size(), 6u) << c.what;
    for (std::size_t k = 1; k <= 4; ++k)
      EXPECT_NEAR(zone->ZoneCircles[k].PositionAndRadius.Radius, c.middleRadius, 1e-3) << c.what;
    EXPECT_NEAR(zone->ZoneCircles[4].ShrinkingTime, c.lastShrink, 1e-3) << c.what;
  }
  // A curve that rises and falls gives a circle larger than the one before: a negative shrink.
  makeZone(4, {&circle("First", {0, 0, 0}, 100)}, {&circle("Last", {0, 0, 0}, 0)});
  zone->ZoneCirclesSizeCurve = Curve({{0, 0}, {0.25f, 0.8f}, {0.5f, 0.2f}});
  zone->StartupTheZoneOnStart = false;
  frame();
  ASSERT_EQ(zone->ZoneCircles.size(), 4u);
  EXPECT_NEAR(zone->ZoneCircles[1].PositionAndRadius.Radius, 20, 1e-3);
  EXPECT_NEAR(zone->ZoneCircles[2].PositionAndRadius.Radius, 80, 1e-3);
  EXPECT_NEAR(zone->ZoneCircles[1].ShrinkingTime, -90, 1e-3);
}

TEST_F(ZoneTest, FirstTickRaisesTheWaitAndTheShrinkBegins20SecondsLater) {
  makeZone(6, {&circle("First", {0, 0, 0}, 300)}, {&circle("Last", {0, 0, 0}, 20)});
  frame();
  ASSERT_GE(raised.size(), 2u);
  EXPECT_EQ(raised[0].event, "StartWaiting");
  EXPECT_EQ(raised[1].event, "Waiting");
  EXPECT_EQ(raised[1].frame, 1);
  EXPECT_NEAR(raised[1].end - raised[1].current, 20, 1e-4);
  EXPECT_FALSE(zone->IsShrinking());

  const float start = raised[0].current;
  runSeconds(19.9);
  EXPECT_EQ(count("StartShrinking"), 0);
  runSeconds(0.2);
  const Raised* shrink = firstOf("StartShrinking");
  ASSERT_NE(shrink, nullptr);
  EXPECT_GE(shrink->current - start, 20.0f);
  EXPECT_LE(shrink->current - start, 20.0f + 2 * kDt + 1e-4);
  EXPECT_NEAR(shrink->end - shrink->current, 70, 1e-3);
  EXPECT_TRUE(shrink->shrinking);
  // The last wait pass saw the end; no wait pass came after the shrink began.
  const Raised* lastWait = lastOf("Waiting");
  EXPECT_LE(lastWait->end - lastWait->current, 0);
  EXPECT_LT(lastWait->frame, shrink->frame);
  EXPECT_EQ(zone->CurStep, 0);
}

TEST_F(ZoneTest, TwoCirclesOneWaitOneShrinkThenTheEnd) {
  makeZone(2, {&circle("First", {0, 1, 0}, 30)}, {&circle("Last", {6, 1, 8}, 10)});
  runSeconds(60);
  ASSERT_EQ(zone->ZoneCircles.size(), 2u);
  EXPECT_EQ(count("StartWaiting"), 1);
  EXPECT_EQ(count("StartShrinking"), 1);
  EXPECT_EQ(count("End"), 1);
  EXPECT_EQ(zone->CurStep, 1);
  EXPECT_TRUE(zone->IsShrinking());
  // The circle ends exactly on the last one, 1.5 s per unit of radius later.
  expectCircle(zone->CurrentSafeZone, {6, 1, 8}, 10, "after the last shrink");
  EXPECT_NEAR(firstOf("End")->current - firstOf("StartShrinking")->current, 30, 2 * kDt);
  // Shrink frames move the circle before they tell; nothing follows the end.
  EXPECT_NEAR(lastOf("Shrinking")->radius, 10, 1e-4);
  EXPECT_EQ(raised.back().event, "End");
}

TEST_F(ZoneTest, PauseFreezesTheWaitAndTheShrink) {
  makeZone(2, {&circle("First", {0, 0, 0}, 30)}, {&circle("Last", {0, 0, 0}, 10)});
  runSeconds(5);
  const float left = lastOf("Waiting")->end - lastOf("Waiting")->current;
  world.clock().setTimeScale(0);
  frames(300);
  EXPECT_EQ(count("StartShrinking"), 0);
  EXPECT_NEAR(lastOf("Waiting")->end - lastOf("Waiting")->current, left, 1e-4);
  world.clock().setTimeScale(1);
  runSeconds(left + 0.1);
  ASSERT_EQ(count("StartShrinking"), 1);

  runSeconds(10);
  const float radius = zone->CurrentSafeZone.Radius;
  EXPECT_LT(radius, 30);
  world.clock().setTimeScale(0);
  frames(300);
  EXPECT_EQ(zone->CurrentSafeZone.Radius, radius);
  world.clock().setTimeScale(1);
  runSeconds(20.5);
  EXPECT_EQ(count("End"), 1);
  EXPECT_EQ(zone->CurrentSafeZone.Radius, 10);
}

TEST_F(ZoneTest, AuthoredScheduleIsUsedAsItIs) {
  makeZone(3, {}, {});
  zone->ResetupZoneCirclesOnStart = false;
  // Circles 0 and 1 have the same radius: their shrink has no length (authored as 0 here).
  auto info = [](Vec3 p, float r, float wait, float shrink) {
    ZoneCircleInfo c;
    c.PositionAndRadius = {p, r};
    c.StartDelay = wait;
    c.ShrinkingTime = shrink;
    return c;
  };
  zone->ZoneCircles = {info({0, 0, 0}, 50, 2, 0), info({10, 0, 0}, 50, 4, 3),
                       info({10, 0, 5}, 20, 9, 9)};
  zone->CurrentSafeZone = {{1, 2, 3}, 99};
  zone->NextSafeZone = {{4, 5, 6}, 77};

  zone->StartupTheZoneOnStart = false;
  runSeconds(1);
  EXPECT_EQ(zone->ZoneCircles.size(), 3u);
  expectCircle(zone->CurrentSafeZone, {1, 2, 3}, 99, "current, not started");
  expectCircle(zone->NextSafeZone, {4, 5, 6}, 77, "next, not started");
  EXPECT_TRUE(raised.empty());

  zone->StartWaitingForNewSafeZone();
  EXPECT_NEAR(firstOf("Waiting")->end - firstOf("Waiting")->current, 2, 1e-4);
  runSeconds(2.1);
  // The shrink of no length did not move the circle, yet the step advanced and the next wait
  // (4 s, circle 1's delay) began with the flag down.
  EXPECT_EQ(zone->CurStep, 1);
  EXPECT_EQ(count("Shrinking"), 0);
  expectCircle(zone->CurrentSafeZone, {0, 0, 0}, 50, "after the empty shrink");
  expectCircle(zone->NextSafeZone, {10, 0, 5}, 20, "announced");
  EXPECT_FALSE(zone->IsShrinking());
  EXPECT_NEAR(lastOf("StartWaiting")->end - lastOf("StartWaiting")->current, 4, 1e-4);
  runSeconds(4.1 + 3.1);
  EXPECT_EQ(zone->CurStep, 2);
  EXPECT_EQ(count("End"), 1);
  expectCircle(zone->CurrentSafeZone, {10, 0, 5}, 20, "the last circle");
}

TEST_F(ZoneTest, SceneBindingsSurviveCreateEventsAndGetTheZonesOwnTimer) {
  makeZone(2, {&circle("First", {0, 0, 0}, 30)}, {&circle("Last", {0, 0, 0}, 10)});
  zone->Events = {};  // as a scene that binds only two of them
  auto& probe = world.createObject("Hud").addComponent<TimerProbe>();
  WorldRefs refs(world);
  const FieldInfo* events = zone->classInfo().field("Events");
  ASSERT_NE(events, nullptr);
  events->read(
      zone,
      Json::parse(R"({"WaitingForShrinking": [{"target": "/Hud#TimerProbe", "method": "Seen"}],
                                     "StartWaitingForShrinking": [{"target": "/Hud", "method": "Seen"}]})"),
      refs);
  EXPECT_FALSE(zone->Events.AreaIsShrinking.has_value());
  frame();
  // Every event exists now; the two bound ones kept their listener.
  for (auto* e : {&zone->Events.AreaIsShrinking, &zone->Events.WaitingForShrinking,
                  &zone->Events.AreaStartShrinking, &zone->Events.StartWaitingForShrinking,
                  &zone->Events.EndOfLastStep})
    EXPECT_TRUE(e->has_value());
  ASSERT_EQ(probe.seen.size(), 2u);
  EXPECT_EQ(probe.seen[0], &zone->_timer);
  EXPECT_EQ(probe.seen[1], &zone->_timer);

  // A binding to an operation the target lacks is refused with the reason.
  try {
    events->read(zone, Json::parse(R"({"EndOfLastStep": [{"target": "/Hud", "method": "Nope"}]})"),
                 refs);
    FAIL() << "accepted";
  } catch (const FieldError& e) {
    EXPECT_NE(std::string(e.what()).find("no timer operation \"Nope\""), std::string::npos)
        << e.what();
  }
}

TEST_F(ZoneTest, AScheduleWithoutCandidatesSaysSoAndNeverStarts) {
  makeZone(6, {}, {&circle("Last", {0, 0, 0}, 10)});
  frames(5);
  EXPECT_TRUE(zone->ZoneCircles.empty());
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(log.contains("needs a first and a last candidate circle"));
}

TEST_F(ZoneTest, CandidatesAreDrawnFromTheSharedGenerator) {
  std::vector<ZoneCircle*> firsts, lasts;
  for (int i = 0; i < 4; ++i) {
    firsts.push_back(&circle("F" + std::to_string(i), {static_cast<float>(i), 0, 0}, 100));
    lasts.push_back(&circle("L" + std::to_string(i), {0, 0, static_cast<float>(i)}, 10));
  }
  makeZone(3, firsts, lasts);
  zone->StartupTheZoneOnStart = false;
  Rng& random = world.engine().random();
  random.seed(7);
  const int f = random.range(0, 4), l = random.range(0, 4);
  random.seed(7);
  frame();
  EXPECT_EQ(zone->ZoneCircles.front().PositionAndRadius.Position.x, static_cast<float>(f));
  EXPECT_EQ(zone->ZoneCircles.back().PositionAndRadius.Position.z, static_cast<float>(l));
}

TEST_F(ZoneTest, InstanceFindsOrCreatesAndAnswersNoneOnceAZoneIsDestroyed) {
  ASSERT_FALSE(ZoneShutdown::set());
  // None in the scene: a kept object named after the type.
  Zone* made = Singleton<Zone>::Instance(world);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->object().name, "Zone (Singleton)");
  EXPECT_EQ(made->object().sceneHandle(), world.keptSceneHandle());
  EXPECT_EQ(Singleton<Zone>::Instance(world), made);

  world.destroy(made->object());
  frame();
  log.clear();
  EXPECT_EQ(Singleton<Zone>::Instance(world), nullptr);
  EXPECT_TRUE(log.contains("[Singleton] Instance 'Zone' already destroyed. Returning null."));

  // The next match has a zone of its own; the answer stays none.
  makeZone(2, {&circle("First", {0, 0, 0}, 30)}, {&circle("Last", {0, 0, 0}, 10)});
  frame();
  EXPECT_EQ(Singleton<Zone>::Instance(world), nullptr);
  ZoneShutdown::clear();
}

TEST_F(ZoneTest, InstanceIsTheSceneZoneWhenThereIsOne) {
  ASSERT_FALSE(ZoneShutdown::set());
  makeZone(2, {&circle("First", {0, 0, 0}, 30)}, {&circle("Last", {0, 0, 0}, 10)});
  EXPECT_EQ(Singleton<Zone>::Instance(world), zone);
  EXPECT_EQ(world.findObjectsOfType<Zone>().size(), 1u);
}

}  // namespace
}  // namespace zf::test
