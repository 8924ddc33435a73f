/*
 * Remembers which loot has been in sight, picks the piece to walk to and times the walk. look()
 * fills m_known, goal() chooses from it without changing it, and follow() must then be told what
 * was chosen, since it alone runs the clock and fills m_givenUp, which goal() reads back.
 * takeFromList() stands apart: it goes by what the pick-up list shows, known or not.
 */
#include "bot/Looter.h"

#include "bot/LootValue.h"
#include "bot/Route.h"
#include "loot/LootItem.h"
#include "weapons/InteractiveWeapon.h"
#include "weapons/ShootBehaviour.h"
#include "zone/Zone.h"

namespace zf::bot {

bool Looter::gaveUp(const Object* loot) const {
  for (const Ref<Object>& r : m_givenUp)
    if (r.get() == loot) return true;
  return false;
}

bool Looter::known(const Object* loot) const {
  for (const Ref<Object>& r : m_known)
    if (r.get() == loot) return true;
  return false;
}

void Looter::look(const PlayerView& p) {
  // Where it lies, a little over the ground, so grass-high loot on a slope still counts.
  auto note = [&](Component& c, float range) {
    // Testing known() first spares the sight check for loot already noted and keeps duplicates out
    // of m_known.
    if (known(&c) ||
        !m_sight.sees(p, c.transform().position() + vec3::up * 0.3f, c.object(), range))
      return;
    m_known.emplace_back(&c);
  };
  for (LootItem* item : m_items.all(m_engine->world()))
    note(*item, kLookRange);
  for (InteractiveWeapon* w : m_weapons.all(m_engine->world()))
    note(*w, kWeaponLookRange);
}

void Looter::takeFromList(const PlayerView& p, Controls& controls) {
  SceneObject* best = nullptr;
  float bestValue = 0;
  for (LootItem* item : m_items.all(m_engine->world())) {
    if (!item->show || !item->button) continue;
    const float v = lootValue(*item, *p.health, *p.shooting);
    if (v > bestValue) {
      best = item->button.get();
      bestValue = v;
    }
  }
  // Weapons compete with the best item found above; on a tie the earlier find stays.
  for (InteractiveWeapon* w : m_weapons.all(m_engine->world())) {
    if (!w->show || !w->pickable || !w->button) continue;
    const float v = weaponValue(*w, *p.health, *p.shooting);
    if (v > bestValue) {
      best = w->button.get();
      bestValue = v;
    }
  }
  if (best) m_taps.tap(*best, controls, m_engine->clock().frameCount());
}

std::optional<Goal> Looter::goal(const PlayerView& p) const {
  const Zone* zone = m_zone.first(m_engine->world());
  auto inZone = [&](Vec3 at) {
    // Without a zone, or with a circle of no radius, everywhere counts as inside.
    if (!zone || zone->CurrentSafeZone.Radius <= 0) return true;
    return flatDistance(at, zone->CurrentSafeZone.Position) <
           zone->CurrentSafeZone.Radius - kMargin;
  };
  std::optional<Goal> best;
  float bestScore = 0;
  auto consider = [&](Object& o, Vec3 at, float value, bool anywhere) {
    if (value <= 0 || !known(&o) || gaveUp(&o)) return;
    const float d = flatDistance(at, p.position);
    if (!anywhere && (d > kReach || !inZone(at))) return;
    // Worth halves at 8 units and falls to a tenth at 72: a gun worth 100 there equals a helmet
    // worth 10 underfoot.
    const float score = value / (1 + d / 8);
    if (score <= bestScore) return;
    // Only what lies where a walk leads: not what has fallen out of the world.
    NavMeshHit ground;
    // Asked last, so the navigation query runs only for a piece that would take the lead.
    if (!m_engine->navigation().samplePosition(at, ground, kOffGround)) return;
    bestScore = score;
    best = Goal{at, 0.8f, d > 8, &o};
  };
  for (LootItem* item : m_items.all(m_engine->world()))
    consider(*item, item->transform().position(), lootValue(*item, *p.health, *p.shooting), false);
  const bool armed = p.armed();
  for (InteractiveWeapon* w : m_weapons.all(m_engine->world())) {
    bool carried = false;
    for (const auto& c : p.shooting->weapons)
      if (c.get() == w) carried = true;
    if (carried) continue;
    // Being unarmed lifts the limits of reach and circle, but the gun must still be known and not
    // given up.
    consider(*w, w->transform().position(), weaponValue(*w, *p.health, *p.shooting), !armed);
  }
  return best;
}

void Looter::follow(const std::optional<Goal>& goal) {
  if (!goal || !goal->loot) {
    // Dropping the goal forgets its clock, so the same piece chosen again later gets the full
    // kGiveUp seconds.
    m_goal = nullptr;
    return;
  }
  if (goal->loot.get() != m_goal.get()) {
    m_goal = goal->loot;
    m_since = now();
  } else if (now() - m_since > kGiveUp) {
    // goal() passes the piece over from its next call on; nothing here takes it off the list
    // again.
    m_givenUp.push_back(m_goal);
    m_goal = nullptr;
  }
}

}  // namespace zf::bot
