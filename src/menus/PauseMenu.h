#pragma once
// The pause panel of a match: the "Pause" touch button stops the game (time scale 0) and shows
// the panel over hidden touch controls; resume goes back, exit returns to the lobby. Its settings
// view edits the player record as the main menu's does, and it alone applies colour grading to
// the main camera.
#include <vector>

#include "core/object/Reflection.h"
#include "core/ui/Slider.h"
#include "core/ui/Toggle.h"

namespace zf {

class SavePlayerData;
struct SettingsWidgets;

class PauseMenu : public Behaviour {
  ZF_COMPONENT(PauseMenu, Behaviour)
 public:
  // The touch-controls canvas, found by this name when the scene leaves it unset.
  static constexpr const char* kTouchCanvas = "TouchControlsCanvas";

  // In declaration order.
  Ref<SceneObject> PlayerControls;
  Ref<SceneObject> thisObject;
  Ref<Slider> CamV;
  Ref<Slider> CamH;
  Ref<Slider> AimV;
  Ref<Slider> AimH;
  Ref<Slider> SFX;
  Ref<Slider> MUSIC;
  std::vector<Ref<Toggle>> GFQ;         // index = quality level
  std::vector<Ref<Toggle>> ColorG;      // index = colour-grading value
  std::vector<Ref<Toggle>> Difficulty;  // index = stored difficulty; the next match's
  std::vector<Ref<Toggle>> Language;    // index = stored language (a column of the texts)
  Ref<SavePlayerData> playerData;

  void LoadSettings();
  void LoadSettingsValues();
  void OnGraphicsChanged(int i);
  void OnColorGChange(int i);
  void OnDifficultyChange(int i);
  void OnLanguageChange(int i);
  void CamSensivity(int type);
  void SfxAndMusic(int i);
  void OnSave();
  void OnResume();
  void OnExit();

  // The engine's time scale, readable from the console.
  float timeScale() const;

  void onStart() override;
  void onUpdate() override;

 private:
  SettingsWidgets settings() const;
  void setTimeScale(float scale);
};

}  // namespace zf
