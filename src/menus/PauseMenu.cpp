/*
 * Freezes and resumes a match through the engine's clock, and edits the player record from the
 * pause panel's settings view. At start the record is found and loaded before the stored looks are
 * applied. From then on each change handler writes its field into the record in memory, and OnSave
 * stores the result. The widget work goes through a SettingsWidgets built anew for each call.
 */
#include "menus/PauseMenu.h"

#include "ads/ADSS.h"
#include "core/engine/Engine.h"
#include "core/render/ColorCorrectionCurves.h"
#include "match/GameController.h"
#include "match/ZoneLink.h"
#include "menus/SettingsWidgets.h"
#include "record/SavePlayerData.h"

namespace zf {

namespace {
void show(const Ref<SceneObject>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

// The order here must match the member order of SettingsWidgets: most members share a type, so
// swapping CamV and CamH would still compile and exchange the two axes. The result holds
// references to this menu's fields, so it must not outlive the menu.
SettingsWidgets PauseMenu::settings() const {
  return {CamV, CamH, AimV, AimH, SFX, MUSIC, GFQ, ColorG, Difficulty, Language};
}

float PauseMenu::timeScale() const {
  return engine().clock().timeScale();
}

void PauseMenu::setTimeScale(float scale) {
  engine().clock().setTimeScale(scale);
}

void PauseMenu::onStart() {
  if (!PlayerControls) PlayerControls = world().find(kTouchCanvas);
  if (SceneObject* d = world().find("PlayerData"))
    playerData = d->getComponentInChildren<SavePlayerData>();
  show(thisObject, false);
  // Must precede LoadSettings, which reads quality and colour grading from the record. A record
  // that is already loaded is not read again.
  if (playerData && !playerData->isLoaded()) playerData->load();
  LoadSettings();
  settings().hideEffectsRow();
}

void PauseMenu::onUpdate() {
  if (!engine().input().getButtonUp("Pause")) return;
  show(PlayerControls, false);
  ADSS::Ins(world()).ShowCustomAd();
  show(thisObject, true);
  setTimeScale(0);
}

// Both stored looks, so a level started directly (not from the lobby) looks as chosen.
void PauseMenu::LoadSettings() {
  if (!playerData) return;
  engine().render().setQualityLevel(playerData->GraphicsQuility);
  OnColorGChange(playerData->ColorGrading);
}

void PauseMenu::LoadSettingsValues() {
  ADSS::Ins(world()).ShowCustomAd();
  if (playerData) settings().fill(*playerData);
}

void PauseMenu::OnGraphicsChanged(int i) {
  engine().render().setQualityLevel(i);
  if (playerData) playerData->GraphicsQuility = i;
}

void PauseMenu::OnColorGChange(int i) {
  // The choice is recorded even when there is no main camera or it has no curves. Only value 1
  // switches the curves on; 0 or 2, for example, switches them off.
  if (playerData) playerData->ColorGrading = i;
  if (Camera* c = engine().render().mainCamera())
    if (auto* curves = c->object().getComponent<ColorCorrectionCurves>())
      curves->setEnabled(i == 1);
}

void PauseMenu::OnDifficultyChange(int i) {
  if (playerData) settings().chooseDifficulty(*playerData, i);
}

void PauseMenu::OnLanguageChange(int i) {
  if (playerData) settings().chooseLanguage(*playerData, i);
}

void PauseMenu::CamSensivity(int type) {
  if (playerData) settings().copySensitivity(*playerData, type);
}

void PauseMenu::SfxAndMusic(int i) {
  if (playerData) settings().copyVolume(*playerData, i);
}

void PauseMenu::OnSave() {
  if (!playerData) return;
  // Reads all four sensitivity sliders and both volumes again, so what is saved matches the screen
  // even if a slider's change handler did not run. The toggle choices are not read here; their
  // handlers have already put them in the record.
  for (int type = 1; type <= 4; ++type)
    settings().copySensitivity(*playerData, type);
  settings().copyVolume(*playerData, 1);
  settings().copyVolume(*playerData, 2);
  playerData->SaveSetting();
  SettingsWidgets::showStoredLanguage(world());
  Log::info("Saved");
}

void PauseMenu::OnResume() {
  show(PlayerControls, true);
  show(thisObject, false);
  setTimeScale(1);
}

void PauseMenu::OnExit() {
  // The time scale belongs to the engine's clock, not to the scene, so the 0 set by the pause is
  // undone before the lobby loads.
  setTimeScale(1);
  ADSS::Ins(world()).ShowCustomAd();
  leaveMatch(world());
  engine().scenes().loadScene(0);
}

ZF_REGISTER(PauseMenu) {
  r.field("PlayerControls", &PauseMenu::PlayerControls)
      .field("thisObject", &PauseMenu::thisObject)
      .field("CamV", &PauseMenu::CamV)
      .field("CamH", &PauseMenu::CamH)
      .field("AimV", &PauseMenu::AimV)
      .field("AimH", &PauseMenu::AimH)
      .field("SFX", &PauseMenu::SFX)
      .field("MUSIC", &PauseMenu::MUSIC)
      .field("GFQ", &PauseMenu::GFQ)
      .field("ColorG", &PauseMenu::ColorG)
      .field("Difficulty", &PauseMenu::Difficulty)
      .field("Language", &PauseMenu::Language)
      .field("playerData", &PauseMenu::playerData)
      .property("timeScale", &PauseMenu::timeScale);
  r.method("LoadSettings", &PauseMenu::LoadSettings)
      .method("LoadSettingsValues", &PauseMenu::LoadSettingsValues)
      .method("OnGraphicsChanged", &PauseMenu::OnGraphicsChanged)
      .method("OnColorGChange", &PauseMenu::OnColorGChange)
      .method("OnDifficultyChange", &PauseMenu::OnDifficultyChange)
      .method("OnLanguageChange", &PauseMenu::OnLanguageChange)
      .method("CamSensivity", &PauseMenu::CamSensivity)
      .method("SfxAndMusic", &PauseMenu::SfxAndMusic)
      .method("OnSave", &PauseMenu::OnSave)
      .method("OnResume", &PauseMenu::OnResume)
      .method("OnExit", &PauseMenu::OnExit);
}

}  // namespace zf
