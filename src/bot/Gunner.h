#pragma once
// The autopilot's fighting: which enemy in sight to fight (the nearest, or the one fought a
// moment ago), once it has been in sight for a reaction time; the aim held up and the camera
// turned onto it, off by an error that shrinks while it holds on; the trigger (held
// on automatic weapons, pressed again and again on the others) while the crosshair is on an
// enemy, and the weapon in hand: the other slot when this one has no rounds left or, between
// fights, is the weaker one; a half-empty magazine reloaded between fights.
#include <optional>

#include <vector>

#include "bot/Look.h"
#include "bot/MatchView.h"
#include "bot/Sight.h"

namespace zf {
class GameController;
}

namespace zf::bot {

class Controls;

class Gunner {
 public:
  static constexpr float kReaction = 0.25f;  // seconds an enemy is in sight before it is acted on
  static constexpr float kAimError = 6;      // degrees off a newly taken target the aim starts
  static constexpr float kSteady = 0.5f;     // seconds in which that error halves while held on
  static constexpr float kCloseIn = 15;      // a target farther than this is walked toward
  static constexpr float kAimRetry = 0.4f;   // seconds the aim may take to come up
  static constexpr float kLoseTarget = 1;    // seconds a target out of sight is still fought
  static constexpr float kShotWait = 0.3f;   // seconds a held trigger may go without a shot
  static constexpr float kStrafeMin = 0.6f, kStrafeMax = 1.6f;  // seconds of one step aside

  explicit Gunner(Engine& engine) : m_engine(&engine), m_sight(engine) {}

  // The enemy to fight now, or null: one in sight for kReaction (or just out of sight). A new
  // target's aim error is drawn from `random`.
  AIController* pickTarget(const GameController& game, const PlayerView& p, Rng& random);
  // Fights `target`: stepping from side to side (for spells drawn from `random`) so that its
  // shots miss more, walking in to within kCloseIn.
  void fight(const PlayerView& p, AIController& target, Controls& controls, Rng& random);
  // Aim down, trigger let go.
  void holdFire(Controls& controls);
  void handleWeapons(const PlayerView& p, Controls& controls, bool fighting);
  // A point on the ground that the walk from the player reaches and from which `enemy` is in
  // sight (the nearest to the player of a ring of them round the enemy), or nothing: for an enemy
  // up where the ground does not lead.
  std::optional<Vec3> vantage(const PlayerView& p, const AIController& enemy) const;

 private:
  static constexpr float kEyeHeight = 1.7f;  // of the camera over the ground, about

  bool clearShot(const PlayerView& p, Vec3 from, const AIController& enemy) const;
  bool crosshairOnEnemy(const PlayerView& p) const;
  float now() const { return m_engine->clock().time(); }

  struct Sighting {
    Ref<AIController> enemy;
    float since = 0;
  };

  Engine* m_engine;
  Sight m_sight;
  std::vector<Sighting> m_sightings;  // the enemies in sight now, each since when (unbroken)
  Ref<AIController> m_target;
  float m_targetSeen = -100;
  float m_targetSince = -100;  // when the target was taken
  Bearing m_aimError;
  float m_lastChange = -100, m_lastReload = -100;
  float m_aimPressed = -100;
  int m_firePhase = 0;
  int m_magWhenHeld = -1;
  float m_heldSince = 0;
  float m_strafe = 0;  // -1 left, 1 right, 0 still
  float m_strafeUntil = -100;
};

}  // namespace zf::bot
