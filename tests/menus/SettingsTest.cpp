// The settings screens of the main menu and the pause panel, the pause panel itself, and the
// sound manager.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "core/audio/AudioSource.h"
#include "core/render/ColorCorrectionCurves.h"
#include "menus/MainMenu.h"
#include "menus/PauseMenu.h"
#include "menus/SoundManager.h"
#include "player/ThirdPersonOrbitCam.h"
#include "record/SavePlayerData.h"

namespace zf::test {
namespace {

// Both screens' widgets, one set for either.
struct Widgets {
  // The raw pointers are borrowed: the world owns the sliders.
  Slider *CamV, *CamH, *AimV, *AimH, *SFX, *MUSIC;
  std::vector<Ref<Toggle>> GFQ, ColorG;
};

class SettingsTest : public MenuWorld {
 protected:
  SavePlayerData* data = nullptr;
  Camera* camera = nullptr;
  ColorCorrectionCurves* curves = nullptr;
  // The braces set the slider pointers to null for fixtures that never build widgets, such as the
  // sound manager's.
  Widgets w{};

  // Defaults go in before the test body, which can then change single keys ahead of start().
  SettingsTest() { firstRunDefaults(); }

  // The record is created here but not loaded. The menus load it on their first tick; the sound
  // manager tests call load() themselves.
  void record() { data = &world.createObject("PlayerData").addComponent<SavePlayerData>(); }
  void mainCamera() {
    auto& o = world.createObject("Main Camera");
    o.tag = "MainCamera";
    camera = &o.addComponent<Camera>();
    curves = &o.addComponent<ColorCorrectionCurves>();
  }
  // The effects slider sits in a row of its own because both screens hide that slider's parent.
  // Placed directly under the panel, it would take the whole panel with it.
  Widgets widgets(Transform* parent) {
    Widgets x{};
    auto& row = world.createObject("SfxRow", parent);
    x.SFX = &slider("SFX", 1, &row.transform());
    x.MUSIC = &slider("MUSIC", 1, parent);
    x.CamH = &slider("CamH", 2, parent);
    x.CamV = &slider("CamV", 2, parent);
    x.AimH = &slider("AimH", 2, parent);
    x.AimV = &slider("AimV", 2, parent);
    for (int i = 0; i < 3; ++i)
      x.GFQ.emplace_back(&toggle("GFQ" + std::to_string(i), false, parent));
    for (int i = 0; i < 2; ++i)
      x.ColorG.emplace_back(&toggle("CG" + std::to_string(i), false, parent));
    return x;
  }
  // A template because the two screens offer the same member names as separate types. A screen
  // only needs these eight members to be attached.
  template <class Screen>
  void attach(Screen& s) {
    s.CamV = w.CamV;
    s.CamH = w.CamH;
    s.AimV = w.AimV;
    s.AimH = w.AimH;
    s.SFX = w.SFX;
    s.MUSIC = w.MUSIC;
    s.GFQ = w.GFQ;
    s.ColorG = w.ColorG;
  }
};

// --- main menu

class MainMenuSettingsTest : public SettingsTest {
 protected:
  MainMenu* menu = nullptr;

  // Everything the menu refers to is set before the frame at the end, which is its first tick. The
  // widgets hang below the hidden settings screen, so they become active only when it opens.
  void start() {
    record();
    mainCamera();
    menu = &world.createObject("MainMenu").addComponent<MainMenu>();
    menu->Main = &world.createObject("Main");
    menu->SettingMenu = &hidden("SettingMenu");
    menu->Scene = &world.createObject("Scene");
    w = widgets(&menu->SettingMenu->transform());
    attach(*menu);
    frame();
  }
};

TEST_F(MainMenuSettingsTest, OpeningFillsTheWidgetsFromTheRecordWithoutEditingIt) {
  // Horizontal and vertical sensitivity differ here, 1.25 against 0.6, so a slider filled from the
  // wrong field would show.
  store.setFloat("CamSX", 1.25f);
  store.setInt("GQ", 1);
  store.setInt("CG", 0);
  start();
  menu->OnClickSetting();
  EXPECT_FALSE(menu->Main->activeSelf());
  EXPECT_TRUE(menu->SettingMenu->activeSelf());
  EXPECT_FALSE(menu->Scene->activeSelf());
  EXPECT_FLOAT_EQ(w.CamH->value(), 1.25f);
  EXPECT_FLOAT_EQ(w.CamV->value(), 0.6f);
  EXPECT_FLOAT_EQ(w.AimV->value(), 0.5f);
  EXPECT_FLOAT_EQ(w.MUSIC->value(), 1);
  // The stored number is the index of the toggle that is on: quality 1 selects GFQ[1] and grading
  // 0 selects ColorG[0].
  EXPECT_TRUE(w.GFQ[1]->isOn());
  EXPECT_TRUE(w.ColorG[0]->isOn());
  EXPECT_FALSE(w.ColorG[1]->isOn());
  EXPECT_FALSE(w.SFX->transform().parent()->object().activeSelf());
  // Going back reverses all three switches made on opening.
  menu->OnClickSettingBack();
  EXPECT_TRUE(menu->Main->activeSelf());
  EXPECT_FALSE(menu->SettingMenu->activeSelf());
  EXPECT_TRUE(menu->Scene->activeSelf());
}

TEST_F(MainMenuSettingsTest, ColourGradingOnlyChangesTheRecord) {
  start();
  // The effect is switched on first so the test can see that choosing 0 in the main menu leaves it
  // alone. In the pause menu the same choice switches it at once.
  curves->setEnabled(true);
  menu->OnColorGChange(0);
  EXPECT_EQ(data->ColorGrading, 0);
  EXPECT_TRUE(curves->enabled());
  // The store keeps the old value until SaveSettings() writes the record.
  EXPECT_EQ(store.getInt("CG"), 1);
  menu->SaveSettings();
  EXPECT_EQ(store.getInt("CG"), 0);
  EXPECT_TRUE(log.contains("Saved"));
}

TEST_F(MainMenuSettingsTest, QualityGoesToTheEngineAndTheRecord) {
  start();
  menu->OnGraphicsChanged(1);
  EXPECT_EQ(engine.render().qualityLevel(), 1);
  EXPECT_EQ(data->GraphicsQuility, 1);
  // The engine changes at once, but the store still has the default 2 because nothing was saved.
  EXPECT_EQ(store.getInt("GQ"), 2);
}

TEST_F(MainMenuSettingsTest, EditsLeftWithoutSavingLastOnlyForTheScene) {
  start();
  menu->OnClickSetting();
  w.CamV->setValue(1.5f);
  // Moving a slider does not reach the record by itself in this test; the call with its selector
  // copies it. Selector 2 means CamSY here, and MUSIC in SfxAndMusic().
  menu->CamSensivity(2);
  w.MUSIC->setValue(0.25f);
  menu->SfxAndMusic(2);
  menu->OnClickSettingBack();
  EXPECT_FLOAT_EQ(data->CamSY, 1.5f);
  EXPECT_FLOAT_EQ(data->MUSIC, 0.25f);
  EXPECT_FLOAT_EQ(store.getFloat("CamSY"), 0.6f);
  // the next scene reads the store again
  scenes->loadScene(1);
  // The scene change is carried out in a frame. The old record and menu go with their scene, so
  // from here on only the new record is used.
  frame();
  SavePlayerData& next = world.createObject("PlayerData").addComponent<SavePlayerData>();
  // No menu exists in this scene to load the record, so the test does it.
  next.load();
  EXPECT_FLOAT_EQ(next.CamSY, 0.6f);
  EXPECT_FLOAT_EQ(next.MUSIC, 1);
}

TEST_F(MainMenuSettingsTest, SelectorsOutOfRangeChangeNothing) {
  start();
  // Every slider is moved to a value that no field holds, so a selector accepted by mistake would
  // leave 0.9 in the record.
  for (Slider* s : {w.CamH, w.CamV, w.AimH, w.AimV, w.SFX, w.MUSIC})
    s->setValue(0.9f);
  for (int type : {-1, 0, 5, 100})
    menu->CamSensivity(type);
  for (int i : {-1, 0, 3})
    menu->SfxAndMusic(i);
  EXPECT_FLOAT_EQ(data->CamSX, 0.6f);
  EXPECT_FLOAT_EQ(data->CamSY, 0.6f);
  EXPECT_FLOAT_EQ(data->AimSX, 0.5f);
  EXPECT_FLOAT_EQ(data->AimSY, 0.5f);
  EXPECT_FLOAT_EQ(data->SFX, 1);
  EXPECT_FLOAT_EQ(data->MUSIC, 1);
  // The valid selectors paired with their fields. Running them afterwards shows that the sliders
  // did hold 0.9 and that each number reaches its own field.
  const std::pair<int, float SavePlayerData::*> types[] = {{1, &SavePlayerData::CamSX},
                                                           {2, &SavePlayerData::CamSY},
                                                           {3, &SavePlayerData::AimSX},
                                                           {4, &SavePlayerData::AimSY}};
  for (auto [type, field] : types) {
    menu->CamSensivity(type);
    EXPECT_FLOAT_EQ(data->*field, 0.9f) << "type " << type;
  }
}

// --- pause menu

class PauseMenuTest : public SettingsTest {
 protected:
  PauseMenu* pause = nullptr;
  SceneObject* controls = nullptr;
  SceneObject* panel = nullptr;
  ThirdPersonOrbitCam* orbit = nullptr;

  // The pause component sits on its own object and not on the panel, so hiding the panel does not
  // hide the component. The touch canvas carries the name PauseMenu looks for and must exist
  // before the first tick, which finds it.
  void start() {
    record();
    mainCamera();
    auto& player = world.createObject("Player");
    orbit = &camera->object().addComponent<ThirdPersonOrbitCam>();
    orbit->player = &player.transform();
    controls = &world.createObject(PauseMenu::kTouchCanvas);
    panel = &world.createObject("PausePanel");
    w = widgets(&panel->transform());
    pause = &world.createObject("PauseMenu").addComponent<PauseMenu>();
    pause->thisObject = panel;
    attach(*pause);
    frame();
  }
  // Two frames, because the pause menu reacts when the button is let go and not when it goes down.
  void pressPause() {
    input.press("Pause");
    frames(2);
  }
};

// The defaults store grading 1, which is why the effect is expected to be on after one tick.
TEST_F(PauseMenuTest, FirstTickFindsTheControlsHidesThePanelAndAppliesColourGrading) {
  start();
  EXPECT_EQ(pause->PlayerControls.get(), controls);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(data->isLoaded());
  EXPECT_TRUE(curves->enabled());
  EXPECT_FALSE(w.SFX->transform().parent()->object().activeSelf());
}

TEST_F(PauseMenuTest, StoredColourGradingZeroSwitchesTheEffectOff) {
  store.setInt("CG", 0);
  start();
  EXPECT_FALSE(curves->enabled());
  pause->OnColorGChange(1);
  EXPECT_TRUE(curves->enabled());
  // The effect is on for 1 only, so 2 switches it off, yet the record keeps the 2 it was given.
  pause->OnColorGChange(2);  // on exactly at 1
  EXPECT_FALSE(curves->enabled());
  EXPECT_EQ(data->ColorGrading, 2);
}

// A level started directly, not through the lobby, takes the stored quality as well.
TEST_F(PauseMenuTest, FirstTickAppliesTheStoredQuality) {
  store.setInt("InitValues", 1);  // not a first run, whose defaults would overwrite it
  store.setInt("GQ", 0);
  // Starting from another level makes the 0 below proof that the stored value was applied.
  engine.render().setQualityLevel(2);
  start();
  EXPECT_EQ(engine.render().qualityLevel(), 0);
}

TEST_F(PauseMenuTest, PauseStopsTheGameAndResumeGoesOn) {
  start();
  log.clear();
  pressPause();
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(pause->timeScale(), 0);
  EXPECT_EQ(hostCalls("ShowAD_YS"), 1);
  const float t = world.clock().time();
  // Frames go on while the time scale is 0; only the game clock stands still, so the times are
  // compared exactly.
  runFor(1);
  EXPECT_EQ(world.clock().time(), t);
  pause->OnResume();
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(pause->timeScale(), 1);
}

TEST_F(PauseMenuTest, HoldingPauseDoesNothingUntilItIsLetGo) {
  start();
  input.hold("Pause");
  frames(3);
  EXPECT_FALSE(panel->activeSelf());
  // While the button is held the game must go on running, not just keep the panel hidden.
  EXPECT_EQ(pause->timeScale(), 1);
  input.release("Pause");
  frame();
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(PauseMenuTest, ExitRestoresTheTimeScaleAndReturnsToTheLobby) {
  start();
  pressPause();
  log.clear();
  pause->OnExit();
  EXPECT_EQ(pause->timeScale(), 1);
  // The count is cumulative, since log.clear() does not touch the host's list of calls: one
  // request came from pausing and one from leaving.
  EXPECT_EQ(hostCalls("ShowAD_YS"), 2);
  // OnExit() only requests the lobby, and the next frame switches to it.
  frame();
  EXPECT_EQ(activeScene(), "Menu");
  // With the scale left at 0 the lobby would start with its clock standing still.
  EXPECT_EQ(world.clock().timeScale(), 1);
}

TEST_F(PauseMenuTest, ASensitivityMovedTurnsTheCameraDifferentlyInTheNextFrameBeforeAnySave) {
  start();
  input.axis("Mouse X", 1);
  // The first frame with the axis held is left out of the measurement; the next one gives the turn
  // per frame.
  frame();
  float before = orbit->angleH;
  frame();
  // The turn per frame is 6 times the sensitivity: 3.6 at 0.6, and 9 once the slider has been set
  // to 1.5.
  EXPECT_NEAR(orbit->angleH - before, 6 * 0.6f, 1e-4f);
  pressPause();
  // This fills the sliders from the record, after which only CamH is moved.
  pause->LoadSettingsValues();
  w.CamH->setValue(1.5f);
  pause->CamSensivity(1);
  pause->OnResume();
  before = orbit->angleH;
  frame();
  EXPECT_NEAR(orbit->angleH - before, 6 * 1.5f, 1e-4f);
  // The camera already follows the loaded record while the store still holds the old value.
  EXPECT_FLOAT_EQ(store.getFloat("CamSX"), 0.6f);
}

TEST_F(PauseMenuTest, SaveCopiesAllSixSlidersAndWritesTheSettings) {
  start();
  pause->LoadSettingsValues();
  EXPECT_EQ(hostCalls("ShowAD_YS"), 1);  // the settings view asks for a custom ad too
  // Six different values, so two sliders swapped on the way to the store would be noticed. No
  // selector call is made: OnSave() reads the sliders itself, which is why they are filled from
  // the record first.
  w.CamH->setValue(1.1f);
  w.CamV->setValue(1.2f);
  w.AimH->setValue(1.3f);
  w.AimV->setValue(1.4f);
  w.SFX->setValue(0.3f);
  w.MUSIC->setValue(0.4f);
  pause->OnSave();
  EXPECT_FLOAT_EQ(store.getFloat("CamSX"), 1.1f);
  EXPECT_FLOAT_EQ(store.getFloat("CamSY"), 1.2f);
  EXPECT_FLOAT_EQ(store.getFloat("AimSX"), 1.3f);
  EXPECT_FLOAT_EQ(store.getFloat("AimSY"), 1.4f);
  EXPECT_FLOAT_EQ(store.getFloat("SFX"), 0.3f);
  EXPECT_FLOAT_EQ(store.getFloat("MUSIC"), 0.4f);
  EXPECT_TRUE(log.contains("Saved"));
}

// The pause menu follows the same limits as the main menu: 1 to 4 for sensitivities, 1 and 2 for
// volumes.
TEST_F(PauseMenuTest, SelectorsOutOfRangeChangeNothing) {
  start();
  w.AimV->setValue(1.9f);
  w.MUSIC->setValue(0.1f);
  pause->CamSensivity(0);
  pause->CamSensivity(5);
  pause->SfxAndMusic(0);
  pause->SfxAndMusic(3);
  EXPECT_FLOAT_EQ(data->AimSY, 0.5f);
  EXPECT_FLOAT_EQ(data->MUSIC, 1);
}

// --- sound manager

class SoundManagerTest : public SettingsTest {
 protected:
  // These point to the active source below each tagged object, the one the manager is expected to
  // drive.
  AudioSource* effect = nullptr;
  AudioSource* music = nullptr;

  AudioSource& tagged(const std::string& name, const std::string& tag, float volume) {
    auto& o = world.createObject(name);
    o.tag = tag;
    // the first active source counts, below the object too
    auto& inactive = world.createObject("Off", &o.transform());
    // The odd volume is only a filler. The inactive source is created first, so picking the first
    // child without checking its state would choose the wrong one.
    inactive.addComponent<AudioSource>().setVolume(0.77f);
    inactive.setActive(false);
    auto& s = world.createObject("Source", &o.transform()).addComponent<AudioSource>();
    s.setVolume(volume);
    return s;
  }
  // The tagged objects must exist before the manager runs, because it does not pick up later ones.
  // The record is still unloaded during these two frames, so the sources keep their own volumes.
  void start() {
    record();
    effect = &tagged("Sounds", "Sound", 0.8f);
    music = &tagged("Musics", "Music", 0.5f);
    world.createObject("SoundManager").addComponent<SoundManager>();
    frames(2);
  }
};

TEST_F(SoundManagerTest, AppliesTheRecordsVolumes) {
  store.setFloat("SFX", 0.3f);
  store.setFloat("MUSIC", 0.6f);
  start();
  data->load();  // as the menus do on their first tick
  frame();
  EXPECT_FLOAT_EQ(effect->volume(), 0.3f);
  EXPECT_FLOAT_EQ(music->volume(), 0.6f);
  // A change in the record reaches the source within one frame, without a further load.
  data->MUSIC = 0.2f;
  frame();
  EXPECT_FLOAT_EQ(music->volume(), 0.2f);
}

// A zero read from the store leaves the sources at the volumes they came with, 0.8 and 0.5.
TEST_F(SoundManagerTest, AStoredZeroIsNotAppliedAtEntry) {
  store.setFloat("SFX", 0);
  store.setFloat("MUSIC", 0);
  start();
  data->load();
  frame();
  EXPECT_FLOAT_EQ(effect->volume(), 0.8f);
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  // Once SFX is no longer zero it is applied. MUSIC is still 0 in the record, and the music source
  // keeps its own 0.5.
  data->SFX = 0.5f;
  frame();
  EXPECT_FLOAT_EQ(effect->volume(), 0.5f);
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
}

TEST_F(SoundManagerTest, ObjectsTaggedLaterAreNotCovered) {
  start();
  // Same tag, but created after the manager collected its sources, so this one stays at 0.4 while
  // the earlier source follows the record.
  AudioSource& late = tagged("LateMusic", "Music", 0.4f);
  data->MUSIC = 0.1f;
  frame();
  EXPECT_FLOAT_EQ(music->volume(), 0.1f);
  EXPECT_FLOAT_EQ(late.volume(), 0.4f);
}

}  // namespace
}  // namespace zf::test
