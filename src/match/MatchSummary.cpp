/*
 * Rewrites the end panel's texts and bars every frame from the match's statistics and its
 * controller, keeping no state of its own. Both rank rows go through one helper, which takes its
 * threshold from coinsForNextRank, so the panel and the rank-up rule agree.
 */
#include "match/MatchSummary.h"

#include <algorithm>
#include <cmath>

#include "core/engine/Engine.h"
#include "core/ui/Slider.h"
#include "core/ui/Text.h"
#include "match/GameController.h"
#include "stats/MatchStats.h"

namespace zf {

ZF_REGISTER(MatchSummary) {
  r.field("placement", &MatchSummary::placement)
      .field("values", &MatchSummary::values)
      .field("rankBeforeText", &MatchSummary::rankBeforeText)
      .field("rankBeforeBar", &MatchSummary::rankBeforeBar)
      .field("rankAfterText", &MatchSummary::rankAfterText)
      .field("rankAfterBar", &MatchSummary::rankAfterBar);
}

std::string MatchSummary::clock(float seconds) {
  // Rounds before splitting into minutes, so 59.6 becomes 60 and shows as "1:00", never "0:60".
  // NaN and infinity show as "0:00", and the clamp keeps lround within its range.
  const long total = std::isfinite(seconds) ? std::lround(std::clamp(seconds, 0.0f, 1e7f)) : 0;
  const long s = total % 60;
  return std::to_string(total / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

namespace {
// Called every frame, so it leaves a text that already matches alone.
void setText(Text* t, const std::string& s) {
  if (t && t->text != s) t->text = s;
}

// Fills one row: rank 1 with 75 coins needs 150, so the text gets 2, 75 and 150 and the bar stands
// at 0.5. Coins past the threshold are held at a full bar.
void rankRow(Engine& e, Text* text, Slider* bar, const char* key, int rank, int coins) {
  const int need = coinsForNextRank(rank);
  setText(text,
          e.text(key, {std::to_string(rank + 1), std::to_string(coins), std::to_string(need)}));
  if (bar)
    bar->setValueWithoutNotify(need > 0 ? std::clamp(float(coins) / float(need), 0.f, 1.f) : 0);
}
}  // namespace

void MatchSummary::onUpdate() {
  const MatchStats* stats = MatchStats::of(world().find("Player"));
  // Without statistics the panel keeps what it showed last.
  if (!stats) return;
  if (SceneObject* o = world().find("GameController"))
    if (const auto* game = o->getComponent<GameController>())
      setText(placement.get(),
              engine().text("summary.placement", {std::to_string(game->enemiesLeft() + 1),
                                                  std::to_string(game->enemiesAtStart + 1)}));
  setText(values.get(), std::to_string(stats->kills) + "\n" +
                            std::to_string(std::lround(stats->damageDealt)) + "\n" +
                            clock(stats->duration()) + "\n+" + std::to_string(stats->coinsEarned));
  rankRow(engine(), rankBeforeText.get(), rankBeforeBar.get(), "summary.rank_before",
          stats->rankBefore, stats->coinBefore);
  rankRow(engine(), rankAfterText.get(), rankAfterBar.get(), "summary.rank_now", stats->rankNow(),
          stats->coinNow());
}

}  // namespace zf
