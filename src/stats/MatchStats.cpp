/*
 * Gathers a match's counters and turns them into a JSON report. The starting rank, coins and time
 * are noted on the first tick; after that the event methods add to the fields for as long as
 * result is empty. Setting the result freezes those counters and the duration, while earned coins
 * and frame times are still accepted. Destruction and application quit both lead to one guarded
 * step that raises the closing event.
 */
#include "stats/MatchStats.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace zf {

namespace {
// The record's key for the rank (the player record owns the table of keys).
constexpr const char* kRankKey = "Rank";
constexpr const char* kCoinKey = "Coin";
}  // namespace

ZF_REGISTER(MatchStats) {
  r.field("level", &MatchStats::level)
      .field("difficulty", &MatchStats::difficulty)
      .field("kills", &MatchStats::kills)
      .field("shots", &MatchStats::shots)
      .field("hits", &MatchStats::hits)
      .field("damageDealt", &MatchStats::damageDealt)
      .field("damageFromEnemies", &MatchStats::damageFromEnemies)
      .field("damageFromZone", &MatchStats::damageFromZone)
      .field("weapons", &MatchStats::weapons)
      .field("ammo", &MatchStats::ammo)
      .field("aidKits", &MatchStats::aidKits)
      .field("helmets", &MatchStats::helmets)
      .field("bags", &MatchStats::bags)
      .field("coinsEarned", &MatchStats::coinsEarned)
      .field("rankBefore", &MatchStats::rankBefore)
      .field("coinBefore", &MatchStats::coinBefore)
      .field("result", &MatchStats::result)
      .field("startTime", &MatchStats::startTime)
      .field("endTime", &MatchStats::endTime);
}

void MatchStats::onStart() {
  // Without a scene for the object's handle, level keeps its -1.
  if (const Scene* s = world().scene(object().sceneHandle())) level = s->buildIndex;
  rankBefore = rankNow();
  coinBefore = coinNow();
  startTime = engine().clock().time();
}

void MatchStats::ShotFired() {
  if (counting()) ++shots;
}

void MatchStats::EnemyHit() {
  if (counting()) ++hits;
}

void MatchStats::DamageDealt(float damage, bool killed) {
  if (!counting()) return;
  // Added before the kill is counted, and for the killing hit too, so damageDealt includes the
  // final blow.
  damageDealt += damage;
  if (killed) ++kills;
}

// The conditional below yields the chosen field itself, not a copy, so the addition lands in
// exactly one of the two totals.
void MatchStats::DamageTaken(float damage, bool fromZone) {
  if (!counting()) return;
  (fromZone ? damageFromZone : damageFromEnemies) += damage;
}

void MatchStats::LootTaken(Loot kind) {
  if (!counting()) return;
  switch (kind) {
    case Weapon:
      ++weapons;
      break;
    case Ammo:
      ++ammo;
      break;
    case AidKit:
      ++aidKits;
      break;
    case Helmet:
      ++helmets;
      break;
    case Bag:
      ++bags;
      break;
  }
}

void MatchStats::CoinsEarned(int coins) {
  if (coins <= 0) return;
  // Compares before adding, since the sum itself could overflow: 2,147,483,600 plus 100 would pass
  // the limit, so the total becomes 2,147,483,647. The early return above keeps coins positive,
  // without which the subtraction could overflow.
  coinsEarned = coinsEarned > std::numeric_limits<int>::max() - coins
                    ? std::numeric_limits<int>::max()
                    : coinsEarned + coins;
}

void MatchStats::MatchEnded(bool won) {
  if (!counting()) return;  // a loss in the tick of the win stays a win
  // A non-empty result makes counting() false, which also switches duration() from the running
  // clock to endTime.
  result = won ? "win" : "loss";
  endTime = engine().clock().time();
}

void MatchStats::addFrameTime(double ms) {
  // NaN, infinite and negative times are dropped; a NaN would break the ordering that nth_element
  // relies on in frameMs.
  if (std::isfinite(ms) && ms >= 0) m_frameMs.push_back(static_cast<float>(ms));
}

int MatchStats::rankNow() const {
  return engine().prefs().getInt(kRankKey);
}

int MatchStats::coinNow() const {
  return engine().prefs().getInt(kCoinKey);
}

float MatchStats::duration() const {
  return (counting() ? engine().clock().time() : endTime) - startTime;
}

double MatchStats::frameMs(double p) const {
  if (m_frameMs.empty()) return 0;
  // Nearest rank: the smallest sample with at least p of the samples at or below it.
  std::vector<float> v = m_frameMs;
  // For five samples and p = 0.5, ceil(2.5) gives rank 3 and so index 2, the middle one. With p =
  // 0 the rank is 0 and the index stays 0 instead of wrapping below it.
  const auto rank = static_cast<std::size_t>(std::ceil(std::clamp(p, 0.0, 1.0) * v.size()));
  const auto k = std::min(v.size() - 1, rank > 0 ? rank - 1 : 0);
  // Puts just the kth smallest value in its place, which costs less than a full sort. It reorders
  // the copy, so m_frameMs keeps the order of arrival.
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

// rankAfter is read from the store during this call, so it shows a new rank only once the record
// has saved it.
nlohmann::ordered_json MatchStats::report() const {
  // Three decimals (milliseconds of game time, microseconds of frame time) keep the line short.
  auto ms = [](double v) { return std::round(v * 1000) / 1000; };
  return {
      {"level", level},
      {"difficulty", difficulty},
      {"result", counting() ? "none" : result},
      {"duration", ms(duration())},
      {"kills", kills},
      {"shots", shots},
      {"hits", hits},
      {"damageDealt", damageDealt},
      {"damageTaken", {{"enemies", damageFromEnemies}, {"zone", damageFromZone}}},
      {"loot",
       {{"weapon", weapons},
        {"ammo", ammo},
        {"aidKit", aidKits},
        {"helmet", helmets},
        {"bag", bags}}},
      {"coinsEarned", coinsEarned},
      {"rankBefore", rankBefore},
      {"rankAfter", rankNow()},
      {"frames", m_frameMs.size()},
      {"frameMs", {{"p50", ms(frameMs(0.5))}, {"p99", ms(frameMs(0.99))}}},
  };
}

void MatchStats::end() {
  if (m_ended) return;
  // Set before the listeners run, so a call to end() from inside one returns at once.
  m_ended = true;
  ended.invoke();
}

void MatchStats::onDestroy() {
  end();
}

void MatchStats::onApplicationQuit() {
  end();
}

}  // namespace zf
