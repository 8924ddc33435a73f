/*
 * Checks that destroyKeptZone() destroys the zone object held in the kept scene along with its
 * children, leaves the player alone and does nothing when there is no such zone. The zone moves to
 * the kept scene in the frame that starts SimpleHealth, so that frame must run before the call.
 */
#include <gtest/gtest.h>

#include "match/ZoneLink.h"
#include "support/TestWorld.h"
#include "zone/SimpleHealth.h"
#include "zone/Zone.h"

namespace zf {
namespace {

using ZoneLinkTest = test::TestWorld;

TEST_F(ZoneLinkTest, DestroysTheZoneObjectTheZoneDamageKeeps) {
  destroyKeptZone();  // no zone damage has started: nothing to do

  auto& zoneObject = world.createObject("Zone");
  auto& zone = zoneObject.addComponent<Zone>();
  zone.ResetupZoneCirclesOnStart = false;
  zone.StartupTheZoneOnStart = false;
  world.createObject("Marker", &zoneObject.transform());
  auto& player = world.createObject("Player");
  player.addComponent<SimpleHealth>().zonePrefab = &zoneObject;
  frame();
  ASSERT_EQ(zoneObject.sceneHandle(), world.keptSceneHandle());

  destroyKeptZone();
  frame();
  EXPECT_EQ(world.findObjectOfType<Zone>(), nullptr);
  EXPECT_EQ(world.find("Marker"), nullptr);
  EXPECT_NE(world.find("Player"), nullptr);
  destroyKeptZone();  // already gone
}

}  // namespace
}  // namespace zf
