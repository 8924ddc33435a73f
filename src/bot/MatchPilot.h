#pragma once
// The autopilot in a match. Each frame, from what the match shows: on an end panel it waits a
// moment and taps the lobby button; otherwise it heals when low, sees to its weapons and takes
// what is worth it from the pick-up list (Gunner, Looter), then fights an enemy in sight within
// firing range, or walks (Walker): to loot it has seen and is worth the detour, to the enemy to
// fight (the one in sight, else the one the HUD's arrow points at), or back into the safe circle.
// Hit by an enemy out of view it turns to where the hits come from; without a weapon it searches
// the circle (Explorer) away from the enemies the HUD has shown (Radar). An enemy far beyond the
// circle is waited for inside it, on its side, until the zone has shrunk to its end or the wait
// has gone on too long (and, once the zone has ended, gone out to whatever the health).
#include "bot/Explorer.h"
#include "bot/Gunner.h"
#include "bot/Looter.h"
#include "bot/Radar.h"
#include "bot/Walker.h"
#include "core/object/ObjectsOfType.h"
#include "zone/Zone.h"

namespace zf {
class GameController;
}  // namespace zf

namespace zf::bot {

class Controls;

class MatchPilot {
 public:
  static constexpr float kFireRange = 35;    // shots spread: farther off most would miss
  static constexpr float kWalkSpeed = 3.5f;  // units a second on foot, about
  static constexpr int kFewRounds = 40;      // fewer left in all weapons: ammunition first
  static constexpr float kPanelWait = 2.5f;  // seconds an end panel shows before the tap
  static constexpr float kNearEdge = 15;     // an enemy this far out of the circle is fought anyway
  static constexpr float kOutsideFight = 20;  // seconds a fight beyond the circle takes, about
  static constexpr float kKeep =
      0.4f;  // share of full health kept back on a walk out of the circle
  static constexpr float kZoneMargin = 3;   // how far inside the circle's edge counts as inside
  static constexpr float kHuntReplan = 2;   // seconds between looks for where to see it from
  static constexpr float kWaitAtMost = 90;  // after the zone's end: then it goes out whatever

  explicit MatchPilot(Engine& engine);

  void update(GameController& game, Controls& controls, Rng& random);
  void reset();

 private:
  bool endPanel(GameController& game, Controls& controls);
  void heal(const PlayerView& p, Controls& controls);
  // Where to walk: loot worth it, the enemy to fight, or back into the safe circle.
  std::optional<Goal> chooseGoal(const GameController& game, const PlayerView& p,
                                 const AIController* seen);
  // Hit by an enemy out of view (the HUD's damage arcs and minimap show where from): turns toward
  // it, standing. False when none is, or it already lies in view.
  bool faceShooter(const PlayerView& p, Controls& controls);
  std::optional<Goal> zoneGoal(const PlayerView& p) const;
  // Toward an enemy to fight: at it, or where it can be seen from when the ground does not lead
  // to it.
  Goal hunt(const PlayerView& p, const AIController& prey, bool seen);
  // Whether the zone's damage on the way `out` units beyond the circle and back leaves enough
  // health.
  bool affordable(const PlayerView& p, const Zone& zone, float out) const;
  float now() const { return m_engine->clock().time(); }

  Engine* m_engine;
  mutable ObjectsOfType<Zone> m_zone;
  Ref<GameController> m_game;
  Gunner m_gunner;
  Looter m_looter;
  Explorer m_explorer;
  Radar m_radar;
  Walker m_walker;
  float m_panelSince = -1;
  float m_lastHeal = -100;
  float m_waitingSince = -1;  // inside the circle for an enemy far outside it
  Ref<const AIController> m_huntFor;
  float m_huntPlanned = -100;
  std::optional<Vec3> m_huntSpot;
  Ref<const AIController> m_prey;  // the enemy gone for: in sight, or the arrow's
};

}  // namespace zf::bot
