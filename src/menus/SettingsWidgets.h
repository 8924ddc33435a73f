#pragma once
// What the two settings screens (the main menu's and the pause panel's) share: their sliders and
// toggle lists, filled from the player record and copied back into it.
#include <vector>

#include "core/object/Ref.h"
#include "core/ui/Slider.h"
#include "core/ui/Toggle.h"

namespace zf {

class SavePlayerData;

struct SettingsWidgets {
  const Ref<Slider>& CamV;
  const Ref<Slider>& CamH;
  const Ref<Slider>& AimV;
  const Ref<Slider>& AimH;
  const Ref<Slider>& SFX;
  const Ref<Slider>& MUSIC;
  const std::vector<Ref<Toggle>>& GFQ;
  const std::vector<Ref<Toggle>>& ColorG;
  const std::vector<Ref<Toggle>>& Difficulty;  // index = stored difficulty
  const std::vector<Ref<Toggle>>& Language;    // index = stored language, a column of the texts

  // Sliders from the record, and the toggles of the stored quality, colour grading and
  // difficulty and language switched on. Nothing is notified: filling the screen edits nothing.
  void fill(const SavePlayerData& record) const;
  // The slider of sensitivity type 1-4 into its record field; other types change nothing.
  void copySensitivity(SavePlayerData& record, int type) const;
  // The effects (1) or music (2) slider into the record; other selectors change nothing.
  void copyVolume(SavePlayerData& record, int selector) const;
  // The difficulty toggle `i` into the record; one that names no difficulty changes nothing.
  void chooseDifficulty(SavePlayerData& record, int i) const;
  // The language toggle `i` into the record; one that names no column changes nothing.
  void chooseLanguage(SavePlayerData& record, int i) const;
  // The language a stored value names: itself when the text table has that column, else 0.
  static int languageOf(const SavePlayerData& record, int stored);
  // Every text with a key in the world shows the language stored now (after a save: the rest
  // of the screen follows at its next update, or at the next scene).
  static void showStoredLanguage(World& world);
  // The effects volume is not offered: its slider's row is hidden.
  void hideEffectsRow() const;
};

}  // namespace zf
