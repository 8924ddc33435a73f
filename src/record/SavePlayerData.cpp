/*
 * Moves the player's record between its fields and the preference store by walking one table,
 * whose rows tie a store key to an int or float member and to the operation that writes it.
 * Loading reads every row, while a save writes the rows tagged for it and then saves the store
 * once. Saving coins also reports a gain to the match's statistics. The first-run step fills in
 * default settings and sends them through the same table.
 */
#include "record/SavePlayerData.h"

#include <algorithm>
#include <climits>

#include "core/engine/Engine.h"
#include "record/Difficulty.h"
#include "stats/MatchStats.h"

namespace zf {

using Writer = SavePlayerData::Writer;

// Built on the first call and shared by all instances. The key and the field name can differ, as
// with "GQ" and GraphicsQuility; changing a key would leave values already stored under the old
// one unread.
const std::vector<SavePlayerData::Key>& SavePlayerData::keys() {
  static const std::vector<Key> table = {
      {"Head", "head", &SavePlayerData::head, Writer::Save},
      {"Jacket", "jacket", &SavePlayerData::jacket, Writer::Save},
      {"Shoes", "shoes", &SavePlayerData::shoes, Writer::Save},
      {"Pant", "pant", &SavePlayerData::pant, Writer::Save},
      {"hat", "hat", &SavePlayerData::hat, Writer::Save},
      {"Coin", "coin", &SavePlayerData::coin, Writer::SaveCoin},
      {"Rank", "rank", &SavePlayerData::rank, Writer::SaveRank},
      {"GQ", "GraphicsQuility", &SavePlayerData::GraphicsQuility, Writer::SaveSetting},
      {"SFX", "SFX", &SavePlayerData::SFX, Writer::SaveSetting},
      {"MUSIC", "MUSIC", &SavePlayerData::MUSIC, Writer::SaveSetting},
      {"CamSX", "CamSX", &SavePlayerData::CamSX, Writer::SaveSetting},
      {"CamSY", "CamSY", &SavePlayerData::CamSY, Writer::SaveSetting},
      {"AimSX", "AimSX", &SavePlayerData::AimSX, Writer::SaveSetting},
      {"AimSY", "AimSY", &SavePlayerData::AimSY, Writer::SaveSetting},
      {"CG", "ColorGrading", &SavePlayerData::ColorGrading, Writer::SaveSetting},
      {kDifficultyKey, "Difficulty", &SavePlayerData::Difficulty, Writer::SaveSettingOnly},
      {kLanguageKey, "Language", &SavePlayerData::Language, Writer::SaveSettingOnly},
      {"InitValues", "Startup", &SavePlayerData::Startup, Writer::FirstRun},
  };
  return table;
}

// The comparison is exact: "Coin" finds a row, "coin" does not. The pointer leads into the static
// table, so it stays valid after the call.
const SavePlayerData::Key* SavePlayerData::keyNamed(std::string_view key) {
  for (const Key& k : keys())
    if (k.key == key) return &k;
  return nullptr;
}

// The kind of member held in the row picks the getter, and write picks its setter the same way, so
// a key keeps one type in both directions.
void SavePlayerData::read(const Key& k) {
  if (auto* i = std::get_if<int SavePlayerData::*>(&k.member))
    this->*(*i) = engine().prefs().getInt(k.key);
  else
    this->*std::get<float SavePlayerData::*>(k.member) = engine().prefs().getFloat(k.key);
}

void SavePlayerData::write(const Key& k) {
  if (auto* i = std::get_if<int SavePlayerData::*>(&k.member))
    engine().prefs().setInt(k.key, this->*(*i));
  else
    engine().prefs().setFloat(k.key, this->*std::get<float SavePlayerData::*>(k.member));
}

// A row is written when its tag equals either argument; the one-argument form passes the same tag
// twice to select a single group.
void SavePlayerData::writeAll(Writer writer, Writer also) {
  for (const Key& k : keys())
    if (k.writer == writer || k.writer == also) write(k);
  engine().prefs().save();
}

// Replaces every field in the table, Startup included, so changes not yet saved in this copy are
// lost.
void SavePlayerData::load() {
  loaded = true;
  for (const Key& k : keys())
    read(k);
}

void SavePlayerData::save() {
  writeAll(Writer::Save);
}

void SavePlayerData::SaveCoin() {
  // What the store held before tells the match's statistics what was earned; a rank-up's reset
  // to 0 is no earning.
  const long long before = engine().prefs().getInt("Coin");
  // This replaces the stored value, so before has to be read first. With 300 stored and coin at
  // 350, the statistics get 50.
  writeAll(Writer::SaveCoin);
  // The difference is taken in long long because a negative stored value could push it past an
  // int: 2,000,000,000 less -1,000,000,000 is capped at INT_MAX.
  if (coin > before)
    if (auto* stats = world().findObjectOfType<MatchStats>())
      stats->CoinsEarned(static_cast<int>(std::min<long long>(coin - before, INT_MAX)));
}

void SavePlayerData::SaveRank() {
  writeAll(Writer::SaveRank);
}

void SavePlayerData::SaveSetting() {
  writeAll(Writer::SaveSetting, Writer::SaveSettingOnly);
}

void SavePlayerData::onStart() {
  // The result is dereferenced directly, so the table must keep a row tagged FirstRun.
  const Key& init = *std::find_if(keys().begin(), keys().end(),
                                  [](const Key& k) { return k.writer == Writer::FirstRun; });
  read(init);
  // A nonzero marker means the defaults were written on an earlier run, and writing them again
  // would undo the player's own settings.
  if (Startup != 0) return;
  engine().prefs().setInt(init.key, 1);  // the field keeps the 0 it read
  SFX = 1.0f;
  MUSIC = 1.0f;
  GraphicsQuility = 2;
  ColorGrading = 1;
  CamSX = CamSY = 0.6f;
  AimSX = AimSY = 0.5f;
  // Writes the eight defaults set above, and its closing save covers the marker as well.
  writeAll(Writer::SaveSetting);
}

ZF_REGISTER(SavePlayerData) {
  r.field("Startup", &SavePlayerData::Startup)
      .field("head", &SavePlayerData::head)
      .field("shoes", &SavePlayerData::shoes)
      .field("pant", &SavePlayerData::pant)
      .field("jacket", &SavePlayerData::jacket)
      .field("hat", &SavePlayerData::hat)
      .field("coin", &SavePlayerData::coin)
      .field("rank", &SavePlayerData::rank)
      .field("GraphicsQuility", &SavePlayerData::GraphicsQuility)
      .field("ColorGrading", &SavePlayerData::ColorGrading)
      .field("CamSX", &SavePlayerData::CamSX)
      .field("CamSY", &SavePlayerData::CamSY)
      .field("AimSX", &SavePlayerData::AimSX)
      .field("AimSY", &SavePlayerData::AimSY)
      .field("SFX", &SavePlayerData::SFX)
      .field("MUSIC", &SavePlayerData::MUSIC)
      .field("Difficulty", &SavePlayerData::Difficulty)
      .field("Language", &SavePlayerData::Language)
      .field("loaded", &SavePlayerData::loaded);
  r.method("load", &SavePlayerData::load)
      .method("save", &SavePlayerData::save)
      .method("SaveCoin", &SavePlayerData::SaveCoin)
      .method("SaveRank", &SavePlayerData::SaveRank)
      .method("SaveSetting", &SavePlayerData::SaveSetting)
      .method("isLoaded", &SavePlayerData::isLoaded);
}

}  // namespace zf
