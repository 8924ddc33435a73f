/*
 * Turns a list of covered grid cells and one current target into places to walk to. update() marks
 * cells and drops a target that was reached or took too long; goal() repeats the target it has, or
 * scores the uncovered cells and takes the cheapest. Arrival sets m_turned to zero, which lets
 * lookRound() steer the camera until a full turn has been counted.
 */
#include "bot/Explorer.h"

#include <algorithm>
#include <cmath>

#include "bot/Controls.h"
#include "bot/Look.h"
#include "bot/Route.h"
#include "core/math/Math.h"
#include "player/ThirdPersonOrbitCam.h"
#include "zone/Zone.h"

namespace zf::bot {

bool Explorer::visited(int x, int z) const {
  for (const Cell& c : m_visited)
    if (c.x == x && c.z == z) return true;
  return false;
}

void Explorer::visit(int x, int z) {
  if (!visited(x, z)) m_visited.push_back({x, z});
}

Vec3 Explorer::middle(int x, int z, float y) const {
  return {(static_cast<float>(x) + 0.5f) * kCell, y, (static_cast<float>(z) + 0.5f) * kCell};
}

void Explorer::update(const PlayerView& p) {
  // Floor rather than a plain cast, which would put x = -1 in cell 0 instead of cell -1.
  const int cx = static_cast<int>(std::floor(p.position.x / kCell));
  const int cz = static_cast<int>(std::floor(p.position.z / kCell));
  // The visiting distance exceeds half a cell, so one position can cover several: at x 0.5, z 8
  // the middles at x 8 and x -8 are 7.5 and 8.5 away, both under 9.
  for (int x = cx - 1; x <= cx + 1; ++x)
    for (int z = cz - 1; z <= cz + 1; ++z)
      if (flatDistance(middle(x, z, 0), p.position) < kVisit) visit(x, z);
  if (!m_target) return;
  const bool reached =
      visited(m_target->x, m_target->z) || flatDistance(p.position, m_targetAt) < kVisit - 1;
  // A target given up on is marked too, or it would be chosen again, but it earns no look round.
  if (reached || now() - m_targetSince > kGiveUp) {
    visit(m_target->x, m_target->z);
    m_target.reset();
    if (reached) m_turned = 0;
  }
}

// Walking from (0, 0) to (40, 0) with a danger at (20, 10) costs 40 for the length, about 51 for
// ending 22.4 from it and 44 for passing within 10 of it, about 135 in all.
float Explorer::cost(Vec3 from, Vec3 to, const std::vector<Vec3>& dangers) {
  const float length = flatDistance(from, to);
  float c = length;
  const Vec3 along{to.x - from.x, 0, to.z - from.z};
  for (const Vec3& d : dangers) {
    c += 4 * std::max(0.0f, kKeepAway - flatDistance(d, to));
    // The nearest the walk comes to it, on the way.
    const Vec3 off{d.x - from.x, 0, d.z - from.z};
    // Clamped so the nearest point lies on the walk itself, not on the line beyond its ends; a
    // walk of no length would divide by zero.
    const float t =
        length > 1e-3f
            ? std::clamp((off.x * along.x + off.z * along.z) / (length * length), 0.0f, 1.0f)
            : 0.0f;
    const float passes = flatDistance(from + along * t, d);
    c += 4 * std::max(0.0f, kKeepAway * 0.6f - passes);
  }
  return c;
}

std::optional<Goal> Explorer::goal(const PlayerView& p, const Zone* zone,
                                   const std::vector<Vec3>& dangers, float outside) {
  const bool rethink = m_target && !dangers.empty() && now() - m_rethought > kRethink;
  if (m_target && !rethink) return Goal{m_targetAt, kVisit - 2, true, {}};
  m_rethought = now();
  const float keep = m_target ? cost(p.position, m_targetAt, dangers) : math::kInfinity;
  Vec3 centre = p.position;
  float radius = kSearch, inside = kSearch;
  if (zone && zone->CurrentSafeZone.Radius > 0) {
    centre = zone->CurrentSafeZone.Position;
    // With a circle of radius 30 and `outside` 10, cells up to 34 from the centre count, and one
    // at 30 pays 2 * (30 - 24) = 12 extra. Half a cell is the floor for tiny circles.
    inside = std::max(kCell / 2, zone->CurrentSafeZone.Radius - kZoneMargin);
    radius = std::min(kSearch, inside + std::max(0.0f, outside));
  }
  if (m_wide) radius = std::max(radius, kSearch);
  // The nearest cell not visited inside the circle; the ones off the walkable ground are
  // visited at once, as a player sees there is nothing to walk to.
  bool widened = false;
  // Each pass returns, rules out one cell or widens the search. The bound caps the work of one
  // call; cells ruled out stay marked, so the next call carries on from there.
  for (int tries = 0; tries < 32; ++tries) {
    const int x0 = static_cast<int>(std::floor((centre.x - radius) / kCell));
    const int x1 = static_cast<int>(std::floor((centre.x + radius) / kCell));
    const int z0 = static_cast<int>(std::floor((centre.z - radius) / kCell));
    const int z1 = static_cast<int>(std::floor((centre.z + radius) / kCell));
    std::optional<Cell> best;
    float bestCost = math::kInfinity;
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z) {
        const Vec3 m = middle(x, z, p.position.y);
        if (visited(x, z) || flatDistance(m, centre) > radius) continue;
        const float c =
            cost(p.position, m, dangers) + 2 * std::max(0.0f, flatDistance(m, centre) - inside);
        // Strictly less, so of equal cells the first scanned wins and the choice repeats exactly.
        if (c < bestCost) {
          best = Cell{x, z};
          bestCost = c;
        }
      }
    if (!best) {
      // All of it looked at and still nothing found: again, and farther out.
      if (widened) return std::nullopt;
      widened = true;
      m_wide = true;
      m_visited.clear();
      m_target.reset();
      radius = std::max(radius, kSearch);
      continue;
    }
    // A new cell must save at least a cell's width of cost, which stops the walk from swinging
    // between near equals.
    if (m_target && bestCost > keep - kCell) return Goal{m_targetAt, kVisit - 2, true, {}};
    NavMeshHit ground;
    const Vec3 m = middle(best->x, best->z, p.position.y);
    // Off the walkable ground, or its nearest walkable point is where the player already is.
    if (!m_engine->navigation().samplePosition(m, ground, kCell / 2) ||
        flatDistance(ground.position, centre) > radius ||
        flatDistance(ground.position, p.position) < kVisit) {
      visit(best->x, best->z);
      continue;
    }
    m_target = *best;
    m_targetAt = ground.position;
    m_targetSince = now();
    return Goal{ground.position, kVisit - 2, true, {}};
  }
  return std::nullopt;
}

bool Explorer::lookRound(const PlayerView& p, Controls& controls) {
  // -1 means no turn is under way; zero or more is the degrees counted so far.
  if (m_turned < 0) return false;
  const float step = kTurnRate * m_engine->clock().deltaTime();
  m_turned += step;
  if (m_turned >= 360) {
    m_turned = -1;
    return false;
  }
  // Lets go of whatever a walk left pressed, so the player stands still while turning.
  controls.axis("Vertical", 0);
  controls.axis("Horizontal", 0);
  controls.hold("Sprint", false);
  // The count follows the clock, not the camera: a 0.02 s frame adds 7.2 degrees and asks for a
  // bearing about 10.3 ahead.
  turnCamera(controls, *p.cam, {p.cam->angleH + step / 0.7f, -5}, false);
  return true;
}

}  // namespace zf::bot
