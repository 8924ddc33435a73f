#pragma once
// Stamina: 10 points the first time it runs ("TiLi" 10, "TiLiFirst" 1), one point back every two
// minutes up to 10, counted from "beforeTime" (local milliseconds since 1970, as decimal text) so
// that time with the game closed counts too. A prize-wheel spin costs one point. Stored values
// that make no sense are read as the nearest sound one: points out of 0-10 are clamped, a time in
// the future or text that is no number restarts the clock now, a time before 1970 is 1970.
#include <cstdint>
#include <string>

#include "core/object/Reflection.h"
#include "core/ui/Text.h"

namespace zf {

class Engine;

// Stamina `points` last refilled at `beforeMs`, settled at `nowMs`.
struct StaminaState {
  int points = 0;
  std::int64_t beforeMs = 0;  // the refill clock after settling
  int secondsToNext = 0;      // 0 when full
};
StaminaState staminaAt(int points, std::int64_t beforeMs, std::int64_t nowMs);
// "M:SS" of a wait in seconds.
std::string clockText(int seconds);

class StaminaPanel : public Behaviour {
  ZF_COMPONENT(StaminaPanel, Behaviour)
 public:
  static constexpr int kMax = 10;
  static constexpr std::int64_t kRefillMs = 2 * 60 * 1000;

  // In declaration order. The console's "TiLi" reads the points as last shown and sets the
  // stored points (0-10).
  int TiLi = 0;
  Ref<Text> TiLiText;
  Ref<Text> TimeText;

  int points() const { return TiLi; }
  void setTiLi(int points);
  // Seconds until the next point comes back, from the store and the clock; 0 when full.
  int secondsToNext() const;
  // Brings the stored stamina up to now and shows it; the points.
  int Refresh();

  // The stored stamina, settled up to now (written back), on any engine.
  static StaminaState settle(Engine& engine);
  // Takes `points` when there are that many; false, and nothing taken, otherwise.
  static bool spend(Engine& engine, int points);

  void onEnable() override;
  void onUpdate() override;

 private:
  float m_untilShow = 0;
};

}  // namespace zf
