#pragma once
// The autopilot in a match. Each frame, from what the match shows: on an end panel it waits a
// moment and taps the lobby button; otherwise it heals when low, keeps a loaded weapon in hand
// and reloads between fights, takes what is worth it from the pick-up list, and then either
// fights (aims at the nearest enemy in sight, fires while the crosshair is on it, closes in from
// afar) or walks the navigation mesh: back into the safe circle when outside it, to loot worth a
// detour, else toward the nearest living enemy. Blocked on the way, it jumps (a climb over a low
// obstacle), then steps aside to a random free point.
#include <optional>
#include <utility>
#include <vector>

#include "bot/PickupTaps.h"
#include "bot/Route.h"
#include "core/engine/Engine.h"

namespace zf {
class AIController;
class BasicBehaviour;
class GameController;
class PlayerHealthManager;
class ShootBehaviour;
class ThirdPersonOrbitCam;
class Zone;
}  // namespace zf

namespace zf::bot {

class Controls;

class MatchPilot {
 public:
  static constexpr float kSight = 70;          // enemies farther off are not looked for
  static constexpr float kFireRange = 35;      // shots spread: farther off most would miss
  static constexpr float kWalkSpeed = 3.5f;    // units a second on foot, about
  static constexpr float kCloseIn = 15;        // a target farther than this is walked toward
  static constexpr int kFewRounds = 40;        // fewer left in all weapons: ammunition first
  static constexpr float kLootReach = 26;      // loot farther than this is not worth the walk
  static constexpr float kLootGiveUp = 25;     // seconds to reach one piece before giving it up
  static constexpr float kPanelWait = 2.5f;    // seconds an end panel shows before the tap
  static constexpr float kStuckWindow = 1.5f;  // seconds over which walking must get somewhere
  static constexpr float kNearEdge = 15;    // an enemy this far out of the circle is fought anyway
  static constexpr float kWaitInside = 30;  // seconds to wait inside for an enemy out beyond
  static constexpr float kZoneMargin = 3;   // how far inside the circle's edge counts as inside
  static constexpr float kHealBelow = 80;   // the health an aid kit can be used at
  static constexpr float kAimRetry = 0.4f;  // seconds the aim may take to come up

  explicit MatchPilot(Engine& engine) : m_engine(engine) {}

  void update(GameController& game, Controls& controls, Rng& random);
  void reset();

 private:
  struct Player {
    PlayerHealthManager* health = nullptr;
    ShootBehaviour* shooting = nullptr;
    BasicBehaviour* manager = nullptr;
    ThirdPersonOrbitCam* cam = nullptr;
    Vec3 position{0, 0, 0};
  };
  struct Goal {
    Vec3 at{0, 0, 0};
    float reach = 1;
    bool sprint = false;
    Ref<Object> loot;  // the loot walked to, if any
  };

  bool findPlayer(Player& p) const;
  bool endPanel(GameController& game, Controls& controls);
  void heal(const Player& p, Controls& controls);
  void handleWeapons(const Player& p, Controls& controls, bool fighting);
  AIController* pickTarget(const GameController& game, const Player& p);
  void fight(const Player& p, AIController& target, Controls& controls);
  void takeLoot(const Player& p, Controls& controls);
  // Where to walk: loot worth it, the enemy to fight, or back into the safe circle.
  std::optional<Goal> chooseGoal(const GameController& game, const Player& p,
                                 const AIController* seen);
  // Whether the zone's damage on the way out to `at` and back leaves enough health.
  bool affordable(const Player& p, const Zone& zone, Vec3 at) const;
  static bool armed(const Player& p);
  std::optional<Goal> zoneGoal(const Player& p) const;
  std::optional<Goal> lootGoal(const Player& p);
  void walk(const Player& p, const Goal& goal, Controls& controls, Rng& random);
  void idle(Controls& controls);
  void lookToward(const Player& p, Vec3 point, Controls& controls, bool aiming) const;
  bool clearShot(const Player& p, Vec3 from, const AIController& enemy) const;
  bool crosshairOnEnemy(const Player& p) const;
  bool gaveUp(const Object* loot) const;
  float now() const;

  Engine& m_engine;
  Ref<GameController> m_game;
  Route m_route;
  PickupTaps m_taps;
  Ref<AIController> m_target;
  float m_targetSeen = -100;
  float m_panelSince = -1;
  float m_lastHeal = -100, m_lastChange = -100, m_lastReload = -100;
  int m_firePhase = 0;
  float m_aimPressed = -100;
  // Walking: progress checks, the detour after being stuck, loot given up on.
  Vec3 m_checkedAt{0, 0, 0};
  float m_checkedTime = -100;
  bool m_walkedSinceCheck = false;
  int m_stuck = 0;
  std::optional<Vec3> m_detour;
  float m_detourUntil = -100;
  Ref<Object> m_lootGoal;
  float m_lootSince = 0;
  std::vector<Ref<Object>> m_givenUp;
  float m_waitingSince = -1;  // inside the circle for an enemy out beyond it
};

}  // namespace zf::bot
