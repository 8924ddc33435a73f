#pragma once
// The autopilot and the loot: the piece most worth walking to (weighed by its worth and its
// distance; only what has been on the screen, kLookRange away at most (a weapon
// kWeaponLookRange); within kReach and inside
// the safe circle, or any weapon at all while unarmed), given
// up after kGiveUp seconds of not reaching it, and the taps on the pick-up list for the most
// valuable piece listed.
#include <optional>
#include <vector>

#include "bot/PickupTaps.h"
#include "bot/Sight.h"
#include "bot/Walker.h"
#include "core/object/ObjectsOfType.h"
#include "loot/LootItem.h"
#include "weapons/InteractiveWeapon.h"
#include "zone/Zone.h"

namespace zf::bot {

class Controls;

class Looter {
 public:
  static constexpr float kReach = 26;            // loot farther than this is not worth the walk
  static constexpr float kGiveUp = 25;           // seconds to reach one piece before giving it up
  static constexpr float kMargin = 3;            // loot this near the circle's edge is left
  static constexpr float kOffGround = 2;         // loot this far off the walkable ground is lost
  static constexpr float kLookRange = 35;        // loot farther off is too small on the screen
  static constexpr float kWeaponLookRange = 60;  // a gun on the ground, about a metre long

  explicit Looter(Engine& engine) : m_engine(&engine), m_sight(engine) {}

  // Notes the loot on the screen now: from then on it is known.
  void look(const PlayerView& p);

  // Taps toward taking the most valuable piece on the pick-up list, if any is worth it.
  void takeFromList(const PlayerView& p, Controls& controls);
  // The piece to walk to, if any.
  std::optional<Goal> goal(const PlayerView& p) const;
  // The goal is being walked to (a new one starts its clock; one walked to for too long is
  // given up), or no loot is (nothing).
  void follow(const std::optional<Goal>& goal);

 private:
  bool gaveUp(const Object* loot) const;
  bool known(const Object* loot) const;
  float now() const { return m_engine->clock().time(); }

  Engine* m_engine;
  Sight m_sight;
  std::vector<Ref<Object>> m_known;  // loot that has been in sight
  // What lies about, looked for again only when it has changed.
  mutable ObjectsOfType<LootItem> m_items;
  mutable ObjectsOfType<InteractiveWeapon> m_weapons;
  mutable ObjectsOfType<Zone> m_zone;
  PickupTaps m_taps;
  Ref<Object> m_goal;
  float m_since = 0;
  std::vector<Ref<Object>> m_givenUp;
};

}  // namespace zf::bot
