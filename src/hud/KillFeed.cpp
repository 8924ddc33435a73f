/*
 * Holds the feed's lines newest first and copies them into the row objects under `feed`. Killed
 * and RankUp build a line stamped with the current time and pass it to add, which trims the list
 * and redraws; onUpdate drops expired lines. Row i always shows line i, so each change to the list
 * must be followed by show.
 */
#include "hud/KillFeed.h"

#include <cctype>

#include "core/engine/Engine.h"
#include "core/ui/Image.h"
#include "core/ui/Text.h"

namespace zf {

ZF_REGISTER(KillFeed) {
  r.field("feed", &KillFeed::feed)
      .field("lineTime", &KillFeed::lineTime)
      .field("rankIcon", &KillFeed::rankIcon)
      .method("Killed", &KillFeed::Killed)
      .method("RankUp", &KillFeed::RankUp);
}

std::string KillFeed::killLine(const std::string& enemyName, int coins, const TextTable& texts,
                               int language) {
  // Walks back over the trailing digits: for "Enemy3" it stops at 5, and the name is split there
  // into "Enemy 3". A name without a number, made of digits alone or already spaced is left as it
  // is.
  std::size_t digits = enemyName.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(enemyName[digits - 1])))
    --digits;
  std::string name = enemyName;
  if (digits > 0 && digits < enemyName.size() && enemyName[digits - 1] != ' ')
    name = enemyName.substr(0, digits) + " " + enemyName.substr(digits);
  return texts.text("killfeed.eliminated", language, {name, std::to_string(coins)});
}

void KillFeed::Killed(const std::string& enemyName, int coins, const std::string& weaponIcon) {
  add({killLine(enemyName, coins, engine().project().texts, engine().language()), weaponIcon,
       engine().clock().time()});
}

void KillFeed::RankUp(int shownRank) {
  add({engine().text("killfeed.rank_up", {std::to_string(shownRank)}), rankIcon,
       engine().clock().time()});
}

std::vector<std::string> KillFeed::lines() const {
  std::vector<std::string> out;
  for (const Line& l : m_lines)
    out.push_back(l.text);
  return out;
}

void KillFeed::add(Line line) {
  m_lines.insert(m_lines.begin(), std::move(line));
  // The number of rows under `feed` limits the list, so the oldest lines fall off the end; without
  // a feed, 3 are kept.
  const std::size_t slots = feed ? static_cast<std::size_t>(feed->transform().childCount()) : 3;
  if (m_lines.size() > slots) m_lines.resize(slots);
  show();
}

void KillFeed::show() {
  if (!feed) return;
  const std::vector<Transform*>& rows = feed->transform().children();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SceneObject& row = rows[i]->object();
    const bool used = i < m_lines.size();
    if (used) {
      if (Transform* t = row.transform().find("Text"))
        if (auto* text = t->object().getComponent<Text>()) text->text = m_lines[i].text;
      if (Transform* t = row.transform().find("Icon"))
        if (auto* icon = t->object().getComponent<Image>()) {
          icon->sprite = m_lines[i].icon;
          // A line without an icon switches the picture off; it is switched on again when the row
          // takes a line that has one.
          icon->setEnabled(!m_lines[i].icon.empty());
        }
    }
    if (row.activeSelf() != used) row.setActive(used);
  }
}

void KillFeed::onUpdate() {
  const float now = engine().clock().time();
  const auto before = m_lines.size();
  std::erase_if(m_lines, [&](const Line& l) { return now - l.time > lineTime; });
  // Rows are rewritten only when a line has expired, since add already redraws for new ones.
  if (m_lines.size() != before) show();
}

}  // namespace zf
