// The minimap and the way back to the safe circle: where the circles and the player land on the
// map, which rings are left out, and the arrow with the distance while outside the circle.
#include <gtest/gtest.h>

#include "core/ui/Image.h"
#include "core/ui/Text.h"
#include "core/ui/UIRect.h"
#include "support/TestWorld.h"
#include "zone/Minimap.h"
#include "zone/Zone.h"

namespace zf {
namespace {

class MinimapTest : public test::TestWorld {
 protected:
  Zone* zone = nullptr;
  Minimap* map = nullptr;
  SceneObject* player = nullptr;

  UIRect& rect(const char* name, SceneObject& parent, Vec2 size) {
    auto& r = world.createObject(name, &parent.transform()).addComponent<UIRect>();
    r.sizeDelta = size;
    return r;
  }
  void build() {
    zone = &world.createObject("Zone").addComponent<Zone>();
    zone->ResetupZoneCirclesOnStart = false;
    zone->StartupTheZoneOnStart = false;
    player = &world.createObject("Player");
    SceneObject& hud = world.createObject("ScreenHUD");
    map = &hud.addComponent<Minimap>();
    map->worldSize = 200;  // no Terrain: -100 to 100 on both axes
    map->map = &rect("Minimap", hud, {160, 160});
    map->current = &rect("Current", map->map->object(), {10, 10});
    map->next = &rect("Next", map->map->object(), {10, 10});
    map->player = &rect("Player", map->map->object(), {22, 22}).object().addComponent<Image>();
    SceneObject& outside = rect("ZoneArrow", hud, {160, 56}).object();
    map->outside = &outside;
    map->outsideArrow = &rect("Arrow", outside, {40, 40}).object().addComponent<Image>();
    map->outsideText = &rect("Distance", outside, {112, 44}).object().addComponent<Text>();
    outside.setActive(false);
  }
};

TEST_F(MinimapTest, CirclesAndThePlayerLandWhereTheyLieAndSpillingRingsAreLeftOut) {
  build();
  zone->CurrentSafeZone = {{50, 0, 0}, 40};
  zone->NextSafeZone = {{0, 0, 0}, 150};  // wider than the map
  player->transform().setPosition({-100, 0, 50});
  player->transform().setRotation(math::euler(0, 90, 0));  // facing +x: east
  frame();
  EXPECT_TRUE(map->current->object().activeSelf());
  EXPECT_NEAR(map->current->anchoredPosition.x, 40, 1e-3f);  // 50 of 100 to the right: 40 of 80
  EXPECT_NEAR(map->current->anchoredPosition.y, 0, 1e-3f);
  EXPECT_NEAR(map->current->sizeDelta.x, 64, 1e-3f);
  EXPECT_FALSE(map->next->object().activeSelf());
  const Vec2 at = map->player->getComponent<UIRect>()->anchoredPosition;
  EXPECT_NEAR(at.x, -80, 1e-3f);
  EXPECT_NEAR(at.y, 40, 1e-3f);
  EXPECT_EQ(map->player->sprite, "mapPlayer2");
  // A player off the ground's edge stays on the map's.
  player->transform().setPosition({300, 0, 0});
  frame();
  EXPECT_NEAR(map->player->getComponent<UIRect>()->anchoredPosition.x, 80, 1e-3f);
}

TEST_F(MinimapTest, OutsideTheCircleTheArrowAndTheDistanceToItsEdgeShow) {
  struct Case {
    Vec3 at;
    float outside;
  };
  for (const Case& c :
       {Case{{0, 0, 0}, 0}, Case{{30, 5, 40}, 0}, Case{{60, 0, 80}, 50}, Case{{0, 0, -150}, 100}})
    EXPECT_NEAR(Minimap::outsideBy(c.at, {0, 0, 0}, 50), c.outside, 1e-3f)
        << c.at.x << " " << c.at.z;

  build();
  zone->CurrentSafeZone = {{0, 0, 0}, 50};
  frame();
  EXPECT_FALSE(map->outside->activeSelf());
  player->transform().setPosition({150, 0, 0});
  frame();
  EXPECT_TRUE(map->outside->activeSelf());
  EXPECT_EQ(map->outsideText->text, "<b>100 m</b>");
  EXPECT_EQ(map->outsideArrow->sprite, "zoneArrow6");  // no camera: north up, the circle west
  player->transform().setPosition({10, 0, 0});
  frame();
  EXPECT_FALSE(map->outside->activeSelf());
}

}  // namespace
}  // namespace zf
