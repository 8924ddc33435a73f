#pragma once
// The statistics of one match, on the level's player object ("Player"): shots fired, shots that
// struck an enemy, kills, damage dealt and taken (from enemies and from the zone), loot taken by
// kind, coins earned, the rank before and after, the result and when it came, and the wall time
// of every frame (handed in by the program, which also writes the line: --stats, `stats`).
//
// The game's own operations report here (the shooting behaviour, the enemies' and the player's
// damage, the loot, the record's coins, the match controller's end); nothing here changes them.
// Counting stops at the result (the first of win and loss), but coins and the rank go on until
// the match is left: an enemy pays 5 s after its death. `ended` is raised once, when the match
// is left (its object destroyed) or the run ends, whichever comes first.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/engine/Engine.h"
#include "core/object/Event.h"
#include "core/object/Reflection.h"

namespace zf {

class MatchStats : public Behaviour {
  ZF_COMPONENT(MatchStats, Behaviour)
 public:
  enum Loot { Weapon, Ammo, AidKit, Helmet, Bag };

  int level = -1;      // the build index of the match's scene
  int difficulty = 0;  // as stored under "Difficulty" (set by the player's health)
  int kills = 0;
  int shots = 0;
  int hits = 0;  // shots that struck an object tagged "Enemy"
  float damageDealt = 0;
  float damageFromEnemies = 0;
  float damageFromZone = 0;
  int weapons = 0, ammo = 0, aidKits = 0, helmets = 0, bags = 0;  // loot taken
  int coinsEarned = 0;
  int rankBefore = 0;  // rank indices as stored (the lobby shows index + 1)
  int coinBefore = 0;  // the record's coins toward the next rank at the first tick
  std::string result;  // "", "win" or "loss"
  float startTime = 0;
  float endTime = 0;  // game time of the result

  // Raised once when the match is left or the run ends.
  Event<> ended;

  // The statistics of the match that `player` (the object "Player" of a level) plays, or null.
  static MatchStats* of(const SceneObject* player) {
    return player ? player->getComponent<MatchStats>() : nullptr;
  }

  void ShotFired();
  void EnemyHit();
  // Damage an enemy took while alive; `killed` when the hit started its death.
  void DamageDealt(float damage, bool killed);
  void DamageTaken(float damage, bool fromZone);
  void LootTaken(Loot kind);
  // Coins added to the record (counted after the result too).
  void CoinsEarned(int coins);
  void MatchEnded(bool won);
  // The wall time of one frame of this match, in milliseconds (from the program).
  void addFrameTime(double ms);

  int rankNow() const;
  int coinNow() const;
  // Seconds of game time from the first tick to the result, or to now without one.
  float duration() const;
  // The frame-time percentile p (0 to 1) in milliseconds; 0 before the first frame.
  double frameMs(double p) const;
  std::size_t frames() const { return m_frameMs.size(); }
  // The numbers, "result" "none" while the match runs or when it was left before its end.
  nlohmann::ordered_json report() const;

  void onStart() override;
  void onDestroy() override;
  void onApplicationQuit() override;

 private:
  bool counting() const { return result.empty(); }
  void end();

  std::vector<float> m_frameMs;
  bool m_ended = false;
};

}  // namespace zf
