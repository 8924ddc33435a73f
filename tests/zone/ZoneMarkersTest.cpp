/*
 * Checks what the player sees of the zone: the two circle markers, the countdown text and a sign
 * that turns to the camera. The markers and the text are listeners that are handed the zone's
 * Timer; the markers take their circle from a Zone they look up, while the text is made from the
 * timer. Some tests call the listeners directly, and one binds them through JSON and runs a whole
 * schedule.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/math/Math.h"
#include "support/WorldRefs.h"
#include "zone/LookAtCamera.h"
#include "zone/SafeZoneMarkers.h"
#include "zone/ShowZoneTime.h"
#include "zone/ZoneWorld.h"

namespace zf::test {
namespace {

using ZoneMarkersTest = ZoneWorld;

void expectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

// The scale is twice the radius on all three axes: 25 gives 50 and 7.5 gives 15. The timer fits
// the listener signature; position and size come from the zone.
TEST_F(ZoneMarkersTest, MarkersSitOnTheirCirclesScaledToTheDiameter) {
  makeZone(2, {}, {});
  zone->CurrentSafeZone = {{3, 1, 4}, 25};
  zone->NextSafeZone = {{-5, 0, 2}, 7.5f};
  auto& current = world.createObject("Current").addComponent<CurrentSafeZoneVisualizer>();
  auto& next = world.createObject("Next").addComponent<NextSafeZoneVisualizer>();
  current.UpdateZone(zone->_timer);
  next.UpdateZone(zone->_timer);
  expectNear(current.transform().position(), {3, 1, 4}, "current centre");
  expectNear(current.transform().localScale(), {50, 50, 50}, "current scale");
  expectNear(next.transform().position(), {-5, 0, 2}, "next centre");
  expectNear(next.transform().localScale(), {15, 15, 15}, "next scale");
}

// The markers keep the zone they found while it lives and stays active, and look again when it
// does not: a zone that goes is never read again.
TEST_F(ZoneMarkersTest, MarkersFindTheZoneAgainWhenTheirsGoesOrIsHidden) {
  Zone& first = makeZone(2, {}, {});
  first.CurrentSafeZone = {{1, 0, 0}, 5};
  auto& current = world.createObject("Current").addComponent<CurrentSafeZoneVisualizer>();
  current.UpdateZone(first._timer);
  expectNear(current.transform().position(), {1, 0, 0}, "first zone");

  Zone& second = makeZone(2, {}, {});
  second.CurrentSafeZone = {{2, 0, 0}, 5};
  // The marker holds the first zone until here. Once hidden it no longer counts, and the next
  // update has to find the second.
  first.object().setActive(false);
  current.UpdateZone(second._timer);
  expectNear(current.transform().position(), {2, 0, 0}, "the first one hidden");

  Zone& third = makeZone(2, {}, {});
  third.CurrentSafeZone = {{3, 0, 0}, 5};
  world.destroy(second.object());
  // The frame completes the destruction before the marker updates. The first zone still exists but
  // is hidden, so the third is the one left to find.
  frame();
  current.UpdateZone(third._timer);
  expectNear(current.transform().position(), {3, 0, 0}, "the second one destroyed");
}

TEST_F(ZoneMarkersTest, CountdownTexts) {
  auto& label = world.createObject("Label").addComponent<Text>();
  auto& show = world.createObject("Show").addComponent<ShowZoneTime>();
  show.TimeText = &label;
  struct Case {
    void (ShowZoneTime::*op)(Timer&);
    Timer timer;
    const char* text;
  };
  // A Timer is the current time, then the end time. The seconds left are rounded to the nearest:
  // 29.6 - 10 = 19.6 shows 20, and 6.4 - 5 = 1.4 shows 1. A wait overrun by 0.01 s shows 0, with
  // no minus sign.
  const Case cases[] = {
      {&ShowZoneTime::ShowWaitingTime, {10, 29.6f}, "区域收缩： \n<b><color=red>20</color></b>"},
      {&ShowZoneTime::ShowWaitingTime, {30.01f, 30}, "区域收缩： \n<b><color=red>0</color></b>"},
      {&ShowZoneTime::ShowShrinkingTime, {0, 69.5f}, "<color=red>区域收缩： \n <b>70</b></color>"},
      {&ShowZoneTime::ShowShrinkingTime, {5, 6.4f}, "<color=red>区域收缩： \n <b>1</b></color>"},
      {&ShowZoneTime::EndOfLastStep, {0, 0}, ""},
  };
  for (const Case& c : cases) {
    // The operations take a Timer by non-const reference and the table is const, so a copy is
    // passed.
    Timer t = c.timer;
    (show.*c.op)(t);
    EXPECT_EQ(label.text, c.text);
  }
}

TEST_F(ZoneMarkersTest, ListenersBoundInTheSceneFollowAWholeSchedule) {
  makeZone(2, {&circle("First", {0, 0, 0}, 12)}, {&circle("Last", {4, 0, 0}, 10)});
  auto& hud = world.createObject("Hud");
  auto& label = hud.addComponent<Text>();
  hud.addComponent<ShowZoneTime>().TimeText = &label;
  auto& wall = world.createObject("Wall");
  wall.addComponent<CurrentSafeZoneVisualizer>();
  auto& ring = world.createObject("Ring");
  ring.addComponent<NextSafeZoneVisualizer>();
  WorldRefs refs(world);
  // Starts from no listeners, then fills in the bindings through the field's own reader. The
  // targets are paths into the world, so the objects are created first. "#ShowZoneTime" names the
  // component, while a bare path leaves it to be found by the method.
  zone->Events = {};
  zone->classInfo().field("Events")->read(zone, Json::parse(R"({
    "StartWaitingForShrinking": [{"target": "/Ring", "method": "UpdateZone"},
                                 {"target": "/Wall", "method": "UpdateZone"}],
    "WaitingForShrinking": [{"target": "/Hud#ShowZoneTime", "method": "ShowWaitingTime"}],
    "AreaIsShrinking": [{"target": "/Wall", "method": "UpdateZone"},
                        {"target": "/Hud", "method": "ShowShrinkingTime"}],
    "EndOfLastStep": [{"target": "/Hud", "method": "EndOfLastStep"}]})"),
                                          refs);
  frame();
  EXPECT_EQ(label.text, "区域收缩： \n<b><color=red>20</color></b>");
  expectNear(wall.transform().localScale(), {24, 24, 24}, "wall at the first circle");
  expectNear(ring.transform().position(), {4, 0, 0}, "ring on the last circle");
  // The wait is 20 s and the shrink 1.5 s per unit of radius, here (12 - 10) * 1.5 = 3 s. At 21 s
  // two seconds of it are left; the 3 s run after that go past the end at 23 s.
  runSeconds(21);
  EXPECT_EQ(label.text, "<color=red>区域收缩： \n <b>2</b></color>");  // 3 s shrink, 1 s in
  EXPECT_LT(wall.transform().localScale().x, 24);
  runSeconds(3);
  EXPECT_EQ(label.text, "");
  expectNear(wall.transform().position(), {4, 0, 0}, "wall on the last circle");
  expectNear(wall.transform().localScale(), {20, 20, 20}, "wall at the last radius");
}

TEST_F(ZoneMarkersTest, LookAtCameraFacesTheCameraOnceOnly) {
  auto& cam = world.createObject("Camera");
  cam.transform().setRotation(math::euler(20, 30, 0));
  auto& sign = world.createObject("Sign").addComponent<LookAtCamera>();
  sign.Camera = &cam.transform();
  auto& plain = world.createObject("Plain").addComponent<LookAtCamera>();
  plain.transform().setRotation(math::euler(0, 45, 0));
  frame();
  expectNear(sign.transform().forward(), -cam.transform().forward(), "faces the camera");
  expectNear(sign.transform().up(),
             math::normalized(math::projectOnPlane(vec3::up, sign.transform().forward())),
             "upright");
  expectNear(plain.transform().forward(), math::euler(0, 45, 0) * vec3::forward, "no camera");
  cam.transform().setRotation(math::euler(0, 120, 0));
  frames(3);
  // Worked out from the camera's first rotation, since the camera itself has turned to 120 degrees
  // by now.
  expectNear(sign.transform().forward(), -(math::euler(20, 30, 0) * vec3::forward), "stays");
}

}  // namespace
}  // namespace zf::test
