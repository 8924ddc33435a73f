#include "menus/StaminaPanel.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/engine/Engine.h"

namespace zf {

StaminaState staminaAt(int points, std::int64_t beforeMs, std::int64_t nowMs) {
  const int kMax = StaminaPanel::kMax;
  const std::int64_t kRefill = StaminaPanel::kRefillMs;
  // A clock set back (or a time in the future) restarts the count rather than waiting for the
  // old time to come again; the lower bound keeps the difference from overflowing.
  beforeMs = std::clamp<std::int64_t>(beforeMs, 0, std::max<std::int64_t>(nowMs, 0));
  points = std::max(points, 0);
  StaminaState s;
  if (points >= kMax) {
    s.points = kMax;  // never more than full, whatever the store says
    s.beforeMs = nowMs;
    return s;
  }
  const std::int64_t gained = (nowMs - beforeMs) / kRefill;
  if (points + gained >= kMax) {
    s.points = kMax;
    s.beforeMs = nowMs;
    return s;
  }
  s.points = points + static_cast<int>(gained);
  s.beforeMs = beforeMs + gained * kRefill;
  const std::int64_t leftMs = kRefill - (nowMs - s.beforeMs);
  s.secondsToNext = static_cast<int>((leftMs + 999) / 1000);
  return s;
}

std::string clockText(int seconds) {
  const int m = seconds / 60;
  const int s = seconds % 60;
  return std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

namespace {

std::int64_t localNowMs(Engine& e) {
  return e.wallClock().localNow().ticks / (DateTime::kTicksPerSecond / 1000);
}

// The stored refill time; `fallback` (now) for text that is no number, so a broken value costs
// at most the time of one refill.
std::int64_t storedBefore(Engine& e, std::int64_t fallback) {
  const std::string text = e.prefs().getString("beforeTime", "0");
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) {
    Log::error("beforeTime is no number: \"" + text + "\"; the stamina clock starts again");
    return fallback;
  }
  return v;
}

StaminaState current(Engine& e) {
  const std::int64_t now = localNowMs(e);
  PreferenceStore& prefs = e.prefs();
  if (prefs.getInt("TiLiFirst") != 1) return {StaminaPanel::kMax, now, 0};
  return staminaAt(prefs.getInt("TiLi"), storedBefore(e, now), now);
}

void store(Engine& e, const StaminaState& s) {
  PreferenceStore& prefs = e.prefs();
  prefs.setInt("TiLi", s.points);
  prefs.setInt("TiLiFirst", 1);
  prefs.setString("beforeTime", std::to_string(s.beforeMs));
}

}  // namespace

StaminaState StaminaPanel::settle(Engine& engine) {
  const StaminaState s = current(engine);
  store(engine, s);
  return s;
}

bool StaminaPanel::spend(Engine& engine, int points) {
  StaminaState s = settle(engine);
  if (s.points < points) return false;
  // Leaving full starts the refill clock now; below full it keeps running.
  s.points -= points;
  store(engine, s);
  return true;
}

int StaminaPanel::secondsToNext() const {
  return current(engine()).secondsToNext;
}

void StaminaPanel::setTiLi(int points) {
  StaminaState s = settle(engine());
  // Leaving full starts the refill clock now, as a spend does.
  if (s.points >= kMax) s.beforeMs = localNowMs(engine());
  s.points = std::clamp(points, 0, kMax);
  store(engine(), s);
  Refresh();
}

int StaminaPanel::Refresh() {
  const StaminaState s = settle(engine());
  TiLi = s.points;
  if (TiLiText) TiLiText->text = std::to_string(s.points) + "/" + std::to_string(kMax);
  if (TimeText)
    TimeText->text = s.points >= kMax ? engine().text("full")
                                      : engine().text("stamina.next", {clockText(s.secondsToNext)});
  return s.points;
}

void StaminaPanel::onEnable() {
  m_untilShow = 0;
  Refresh();
}

void StaminaPanel::onUpdate() {
  m_untilShow -= engine().clock().unscaledDeltaTime();
  if (m_untilShow > 0) return;
  m_untilShow = 1;
  Refresh();
}

ZF_REGISTER(StaminaPanel) {
  r.property("TiLi", &StaminaPanel::points, &StaminaPanel::setTiLi)
      .field("TiLiText", &StaminaPanel::TiLiText)
      .field("TimeText", &StaminaPanel::TimeText)
      .property("secondsToNext", &StaminaPanel::secondsToNext)
      .method("Refresh", &StaminaPanel::Refresh);
}

}  // namespace zf
