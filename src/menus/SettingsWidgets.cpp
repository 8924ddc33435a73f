/*
 * Moves values between the settings widgets and the player record in both directions. Stored
 * numbers are checked before they select a toggle, and difficulty and language choices are checked
 * before they reach the record. The record is changed only in memory here; saving is left to the
 * caller.
 */
#include "menus/SettingsWidgets.h"

#include "core/ui/Text.h"
#include "record/Difficulty.h"
#include "record/SavePlayerData.h"

namespace zf {

namespace {
void put(const Ref<Slider>& s, float v) {
  if (s) s->setValueWithoutNotify(v);
}

// An index outside the list leaves the toggles as they are: with three toggles, 3 or -1 does
// nothing.
void switchOn(const std::vector<Ref<Toggle>>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return;
  if (const Ref<Toggle>& t = list[static_cast<std::size_t>(i)]) t->setIsOnWithoutNotify(true);
}

// A slider that is not set leaves the field as it is.
void take(const Ref<Slider>& s, float& field) {
  if (s) field = s->value();
}
}  // namespace

void SettingsWidgets::fill(const SavePlayerData& record) const {
  // Horizontal sliders pair with the X fields and vertical ones with Y; copySensitivity must keep
  // the same pairing.
  put(CamH, record.CamSX);
  put(CamV, record.CamSY);
  put(AimH, record.AimSX);
  put(AimV, record.AimSY);
  put(SFX, record.SFX);
  put(MUSIC, record.MUSIC);
  switchOn(GFQ, record.GraphicsQuility);
  switchOn(ColorG, record.ColorGrading);
  switchOn(Difficulty, static_cast<int>(difficultyOf(record.Difficulty)));
  switchOn(Language, languageOf(record, record.Language));
}

// With three languages, 2 stays 2, while 3 and -1 both give 0.
int SettingsWidgets::languageOf(const SavePlayerData& record, int stored) {
  const auto count = static_cast<int>(record.engine().project().texts.languages().size());
  return stored > 0 && stored < count ? stored : 0;
}

void SettingsWidgets::showStoredLanguage(World& world) {
  for (Text* t : world.findObjectsOfType<Text>(true))
    t->translate();
}

void SettingsWidgets::chooseLanguage(SavePlayerData& record, int i) const {
  // A valid index comes back unchanged. With three languages, 5 comes back as 0, which differs
  // from 5, so the record keeps its old value.
  if (languageOf(record, i) == i) record.Language = i;
}

void SettingsWidgets::chooseDifficulty(SavePlayerData& record, int i) const {
  if (static_cast<int>(difficultyOf(i)) == i) record.Difficulty = i;
}

void SettingsWidgets::copySensitivity(SavePlayerData& record, int type) const {
  switch (type) {
    case 1:
      take(CamH, record.CamSX);
      break;
    case 2:
      take(CamV, record.CamSY);
      break;
    case 3:
      take(AimH, record.AimSX);
      break;
    case 4:
      take(AimV, record.AimSY);
      break;
    default:
      break;
  }
}

void SettingsWidgets::copyVolume(SavePlayerData& record, int selector) const {
  if (selector == 1) take(SFX, record.SFX);
  if (selector == 2) take(MUSIC, record.MUSIC);
}

void SettingsWidgets::hideEffectsRow() const {
  if (!SFX) return;
  if (Transform* parent = SFX->transform().parent()) parent->object().setActive(false);
}

}  // namespace zf
