/*
 * Maps world x and z linearly into a square of UI space and places the marks there. onStart takes
 * the ground's rectangle, frame widens it to a square that also holds the zone's first circle, and
 * toMap and placeRing then read that square from m_min and m_size. onLateUpdate drives it all, so
 * framing has to come before any mark is placed. Framing is repeated each frame until the zone has
 * circles, and then stays fixed.
 */
#include "zone/Minimap.h"

#include <algorithm>
#include <cmath>

#include "core/render/Camera.h"
#include "core/render/Terrain.h"
#include "core/ui/Image.h"
#include "core/ui/Text.h"
#include "core/ui/UIRect.h"
#include "hud/DamageIndicator.h"
#include "hud/ScreenDirection.h"
#include "zone/Zone.h"

namespace zf {

ZF_REGISTER(Minimap) {
  r.field("map", &Minimap::map)
      .field("ground", &Minimap::ground)
      .field("current", &Minimap::current)
      .field("next", &Minimap::next)
      .field("player", &Minimap::player)
      .field("shooters", &Minimap::shooters)
      .field("outside", &Minimap::outside)
      .field("outsideArrow", &Minimap::outsideArrow)
      .field("outsideText", &Minimap::outsideText)
      .field("playerSprite", &Minimap::playerSprite)
      .field("arrowSprite", &Minimap::arrowSprite)
      .field("worldSize", &Minimap::worldSize)
      .field("damage", &Minimap::damage);
}

// Height is ignored. From (30, 5, 40) to a circle of radius 45 round the origin the distance is
// 50, so the result is 5; with radius 60 it is 0.
float Minimap::outsideBy(Vec3 at, Vec3 centre, float radius) {
  const float d = std::hypot(at.x - centre.x, at.z - centre.z);
  return std::max(d - radius, 0.0f);
}

void Minimap::onStart() {
  if (const Terrain* land = world().findObjectOfType<Terrain>()) {
    const Vec3 o = land->transform().position();
    // The terrain's position is taken as its lowest x and z corner, not its centre.
    m_groundMin = {o.x, o.z};
    m_groundSize = {land->size.x, land->size.z};
  } else {
    m_groundMin = {-worldSize / 2, -worldSize / 2};
    m_groundSize = {worldSize, worldSize};
  }
  m_min = m_groundMin;
  m_size = m_groundSize;
  if (!damage) damage = world().findObjectOfType<DamageIndicator>();
}

// Returns an offset from the map's centre, with world z as the y. With m_min.x = -100, m_size.x =
// 200 and a map 300 wide, x = 50 gives u = 0.75 and an offset of 75. Clamping holds anything
// beyond the square at the edge, so x = 150 gives 150.
Vec2 Minimap::toMap(Vec3 p) const {
  const Vec2 area = map ? map->size() : Vec2(0);
  const float u = std::clamp((p.x - m_min.x) / m_size.x, 0.0f, 1.0f);
  const float v = std::clamp((p.z - m_min.y) / m_size.y, 0.0f, 1.0f);
  return {(u - 0.5f) * area.x, (v - 0.5f) * area.y};
}

// Example: ground from -100 to 100 on both axes and a first circle at x = 40, z = 0 with radius 90
// span x from -100 to 130. The side becomes 230, the centre (15, 0) and m_min (-100, -115).
void Minimap::frame() {
  Vec2 low = m_groundMin, high = m_groundMin + m_groundSize;
  if (m_zone && !m_zone->ZoneCircles.empty()) {
    const ZoneCircleBase& first = m_zone->ZoneCircles.front().PositionAndRadius;
    low = {std::min(low.x, first.Position.x - first.Radius),
           std::min(low.y, first.Position.z - first.Radius)};
    high = {std::max(high.x, first.Position.x + first.Radius),
            std::max(high.y, first.Position.z + first.Radius)};
    m_framed = true;
  }
  const float side = std::max(high.x - low.x, high.y - low.y);
  const Vec2 centre = (low + high) * 0.5f;
  // One side length for both axes keeps the world's proportions. Both members must be set before
  // the toMap call below, which reads them.
  m_size = {side, side};
  m_min = centre - m_size * 0.5f;
  if (ground && map) {
    const Vec2 area = map->size();
    ground->anchoredPosition =
        toMap({m_groundMin.x + m_groundSize.x / 2, 0, m_groundMin.y + m_groundSize.y / 2});
    ground->sizeDelta = {m_groundSize.x / m_size.x * area.x, m_groundSize.y / m_size.y * area.y};
  }
}

void Minimap::placeRing(UIRect* ring, Vec3 centre, float radius) const {
  if (!ring) return;
  // The map has no clipping: a ring that would spill over its frame (the first circles, round
  // nearly the whole ground) is left out.
  const float slack = 0.02f * std::max(m_size.x, m_size.y);
  // A radius of 0 means there is no circle to show. For a square of side 200 the slack is 4, so a
  // ring may pass the edge by up to 4 units.
  const bool shown = radius > 0 && centre.x - radius >= m_min.x - slack &&
                     centre.x + radius <= m_min.x + m_size.x + slack &&
                     centre.z - radius >= m_min.y - slack &&
                     centre.z + radius <= m_min.y + m_size.y + slack;
  if (ring->object().activeSelf() != shown) ring->object().setActive(shown);
  if (!shown || !map) return;
  const Vec2 area = map->size();
  ring->anchoredPosition = toMap(centre);
  ring->sizeDelta = {2 * radius / m_size.x * area.x, 2 * radius / m_size.y * area.y};
}

void Minimap::onLateUpdate() {
  if (!m_zone) m_zone = world().findObjectOfType<Zone>();
  if (!m_framed) frame();
  const SceneObject* body = world().find("Player");
  if (m_zone) {
    placeRing(current.get(), m_zone->CurrentSafeZone.Position, m_zone->CurrentSafeZone.Radius);
    placeRing(next.get(), m_zone->NextSafeZone.Position, m_zone->NextSafeZone.Radius);
  }
  if (body && player) {
    const Transform& t = body->transform();
    if (auto* rect = player->getComponent<UIRect>()) rect->anchoredPosition = toMap(t.position());
    // With the origin as viewpoint and +z as forward, the bearing of the forward vector is the
    // player's heading relative to map north.
    const float heading = hud::bearing({0, 0, 0}, {0, 0, 1}, t.forward());
    player->sprite = playerSprite + std::to_string(hud::eighth(heading));
  }
  const std::vector<Vec3> seen = damage ? damage->shooters() : std::vector<Vec3>{};
  // Dots beyond the number of shooters are switched off, and shooters beyond the number of dots
  // are not drawn.
  for (std::size_t i = 0; i < shooters.size(); ++i) {
    Image* dot = shooters[i].get();
    if (!dot) continue;
    const bool shown = i < seen.size();
    dot->setEnabled(shown);
    if (shown)
      if (auto* rect = dot->getComponent<UIRect>()) rect->anchoredPosition = toMap(seen[i]);
  }
  // The zero fallback is never shown as a position, since showOutside looks for the player itself
  // and hides the panel without one.
  showOutside(body ? body->transform().position() : Vec3(0));
}

void Minimap::showOutside(Vec3 at) {
  if (!outside) return;
  const bool out =
      m_zone && world().find("Player") && m_zone->CurrentSafeZone.Radius > 0 &&
      outsideBy(at, m_zone->CurrentSafeZone.Position, m_zone->CurrentSafeZone.Radius) > 0;
  if (outside->activeSelf() != out) outside->setActive(out);
  if (!out) return;
  const Vec3 centre = m_zone->CurrentSafeZone.Position;
  const float by = outsideBy(at, centre, m_zone->CurrentSafeZone.Radius);
  // Rounded up, so 0.2 units outside reads 1 and the text cannot show 0 while the panel is
  // visible.
  if (outsideText)
    outsideText->text =
        engine().text("zone.distance", {std::to_string(std::lround(std::ceil(by)))});
  if (outsideArrow) {
    if (!m_camera) m_camera = world().findObjectOfType<Camera>();
    const Transform* view = m_camera ? &m_camera->transform() : nullptr;
    // With a camera the arrow is relative to its view; without one it is relative to north, seen
    // from the player.
    const float b = view ? hud::bearing(view->position(), view->forward(), centre)
                         : hud::bearing(at, {0, 0, 1}, centre);
    outsideArrow->sprite = arrowSprite + std::to_string(hud::eighth(b));
  }
}

}  // namespace zf
