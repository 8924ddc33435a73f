/*
 * Drives the lobby: the wardrobe, the settings page and the start of a match. The record is loaded
 * once in onStart and copied into HEAD, JACKET, HAT, SHOES and PANT, which hold the pending
 * outfit. Wardrobe clicks change those copies and the menu character, and OnClickChangeSkin(2)
 * writes them back and saves. Settings edits go to the record and the widgets first and are stored
 * by SaveSettings. StartGame loads the level that belongs to the rank behind a timed bar.
 */
#include "menus/MainMenu.h"

#include <algorithm>
#include <exception>

#include "ads/ADSS.h"
#include "core/audio/AudioSource.h"
#include "core/engine/Engine.h"
#include "core/math/Math.h"
#include "core/ui/Toggle.h"
#include "menus/ItemID.h"
#include "menus/SettingsWidgets.h"
#include "player/ClothManager.h"
#include "record/Difficulty.h"
#include "record/SavePlayerData.h"

namespace zf {

// Ranks 0 to 9 map to scenes 1 to 10, since scene 0 is the menu; higher ranks draw a scene at
// random from 5 up.
int levelForRank(int rank, Rng& random) {
  if (rank <= 9) return rank + 1;
  return random.range(5, 11);
}

namespace {
void show(const Ref<SceneObject>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

// Built anew on each call from the current references. The values are positional, so their order
// has to match what SettingsWidgets expects.
SettingsWidgets MainMenu::settings() const {
  return {CamV, CamH, AimV, AimH, SFX, MUSIC, GFQ, ColorG, Difficulty, Language};
}

void MainMenu::onStart() {
  settings().hideEffectsRow();
  Log::info(std::to_string(engine().prefs().getInt("Rank")));
  if (Camera* c = engine().render().mainCamera()) camera = &c->transform();
  if (SceneObject* p = world().find("PlayerMenu"))
    player = p->getComponentInChildren<ClothManager>();
  if (SceneObject* d = world().find("PlayerData"))
    playerData = d->getComponentInChildren<SavePlayerData>();
  // Without a record the texts keep what the scene gave them; the camera and the character are
  // already set by now, so the camera moves still work.
  if (!playerData) return;
  playerData->load();
  if (player) {
    // Menu numbers start at 1 and the outfit's lists at 0: a saved head of 1 is index 0. choose
    // subtracts 1 in the same way.
    player->SetHead(playerData->head - 1);
    player->SetJackets(playerData->jacket - 1);
    player->SetPants(playerData->pant - 1);
    player->SetShoes(playerData->shoes - 1);
    player->SetHatsHelment(playerData->hat - 1);
  }
  // The pending outfit starts as the saved one, so leaving the wardrobe without a change saves the
  // same numbers again.
  HEAD = playerData->head;
  JACKET = playerData->jacket;
  HAT = playerData->hat;
  SHOES = playerData->shoes;
  PANT = playerData->pant;
  // Widened first, because adding 1 to the largest int would overflow.
  if (LevelText) LevelText->text = std::to_string(static_cast<long long>(playerData->rank) + 1);
  showCoins();
  showDifficulty();
  if (RankIcon && !LevelSprite.empty()) {
    // Ranks past the last sprite keep the last one: with 10 sprites, rank 12 uses index 9. An
    // empty list is ruled out above, as last would then be -1.
    const int last = static_cast<int>(LevelSprite.size()) - 1;
    RankIcon->sprite = LevelSprite[static_cast<std::size_t>(std::clamp(playerData->rank, 0, last))];
  }
  LoadSettings();
}

// Moves the camera toward CamP2 while CamPos is 1 and toward CamP1 while it is 2; with another
// value the camera is left alone.
void MainMenu::onUpdate() {
  if (!camera || (CamPos != 1 && CamPos != 2)) return;
  const Ref<Transform>& to = CamPos == 1 ? CamP2 : CamP1;
  if (!to) return;
  // From the current position every frame: the camera eases in and lands once CamInp reaches 1.
  camera->setPosition(math::lerp(camera->position(), to->position(), math::clamp01(CamInp)));
  // CamInp grows by 0.2 a second and reaches 1 after 5 s. As it is the share of the remaining way
  // covered per frame, most of the move is over well before: after 1 s each frame already closes a
  // fifth of the gap.
  CamInp += engine().clock().deltaTime() * 0.2f;
}

void MainMenu::showCoins() {
  if (CoinText && playerData) CoinText->text = std::to_string(playerData->coin);
}

void MainMenu::showDifficulty() {
  // What the next match will read: the stored choice, not an unsaved edit.
  if (DifficultyText)
    DifficultyText->text = engine().text(difficultyTextKey(storedDifficulty(engine().prefs())));
}

// --- wardrobe

void MainMenu::OnClickChangeSkin(int ii) {
  // The argument is both the camera's goal and the step: 1 opens the wardrobe, 2 leaves it and
  // saves the outfit.
  CamPos = ii;
  // Restarts the easing; a leftover value of 1 or more would make the camera jump to its goal in
  // one frame.
  CamInp = 0;
  if (ii == 2 && playerData) {
    playerData->head = HEAD;
    playerData->jacket = JACKET;
    playerData->hat = HAT;
    playerData->shoes = SHOES;
    playerData->pant = PANT;
    playerData->save();
  } else if (ii == 1) {
    // The wardrobe opens on the face panel whichever panel was open last. It is shown before
    // OnHead, so its items are marked on a visible panel.
    show(FacePanel, true);
    show(JacketPanel, false);
    show(PantPanel, false);
    show(HairPanel, false);
    show(HatPanel, false);
    show(ShoesPanel, false);
    OnHead();
  }
}

// Passes the rank to the items found under the panel and selects the one whose ID equals worn.
// Both calls start from the item itself, so this method holds no state about the panel.
void MainMenu::refresh(const Ref<SceneObject>& panel, int worn) {
  if (!panel || !playerData) return;
  for (ItemID* item : panel->getComponentsInChildren<ItemID>()) {
    item->setPlayerLevel(playerData->rank);
    if (item->ID == worn) item->Select();
  }
}

// Sets the toggles of one slot so that those with the worn ID are on and the others off. refresh
// runs when a panel is opened; this runs after a choice.
void MainMenu::mark(Slot slot, int worn) {
  // Two places because hair and hats share a slot; an unused one stays null and is skipped below.
  const Ref<SceneObject>* panels[2] = {nullptr, nullptr};
  switch (slot) {
    case kHead:
      panels[0] = &FacePanel;
      break;
    case kJacket:
      panels[0] = &JacketPanel;
      break;
    case kPant:
      panels[0] = &PantPanel;
      break;
    case kShoes:
      panels[0] = &ShoesPanel;
      break;
    case kHairOrHat:
      // Both panels are marked from the one number HAT, so choosing a hat also clears the mark on
      // the hair worn before.
      panels[0] = &HairPanel;
      panels[1] = &HatPanel;
      break;
  }
  for (const Ref<SceneObject>* panel : panels) {
    if (!panel || !*panel) continue;
    for (ItemID* item : (*panel)->getComponentsInChildren<ItemID>(true))
      if (auto* toggle = item->object().getComponentInChildren<Toggle>(true))
        toggle->setIsOn(item->ID == worn);
  }
}

// A reopened panel marks what the character wears now: the pending choice, not the saved one.
void MainMenu::OnHead() {
  refresh(FacePanel, HEAD);
}
void MainMenu::OnJacket() {
  refresh(JacketPanel, JACKET);
}
void MainMenu::OnPant() {
  refresh(PantPanel, PANT);
}
void MainMenu::OnHair() {
  // Hair and hats both read HAT, as the character wears one or the other.
  refresh(HairPanel, HAT);
}
void MainMenu::OnHat() {
  refresh(HatPanel, HAT);
}
void MainMenu::OnShoes() {
  refresh(ShoesPanel, SHOES);
}

// The common end of the free and the paid item buttons: notes the click, keeps the number as
// pending, dresses the character and marks the panel. Choosing jacket 4 sets JACKET to 4 and puts
// on index 3.
void MainMenu::choose(Slot slot, int i) {
  ClickedIndex = i;
  FunctionClicked = slot;
  try {
    switch (slot) {
      case kHead:
        // In each case the pending number is set before the character is dressed, so an exception
        // from the outfit cannot lose the choice.
        HEAD = i;
        if (player) player->SetHead(i - 1);
        break;
      case kJacket:
        JACKET = i;
        if (player) player->SetJackets(i - 1);
        break;
      case kPant:
        PANT = i;
        if (player) player->SetPants(i - 1);
        break;
      case kShoes:
        SHOES = i;
        if (player) player->SetShoes(i - 1);
        break;
      case kHairOrHat:
        HAT = i;
        if (player) player->SetHatsHelment(i - 1);
        break;
    }
  } catch (const std::exception&) {
    // A menu character that cannot be dressed keeps its look; the choice stands.
  }
  // Outside the try block, so the panel shows the choice even when dressing failed.
  mark(slot, i);
}

// Takes the price of one item and tells whether it was paid. Coins equal to the price are enough;
// on false the coins are unchanged.
bool MainMenu::pay() {
  if (!playerData) return false;
  if (playerData->coin < kItemPrice) {
    if (noEnoughText) noEnoughText->object().setActive(true);
    // Takes the notice down again after 2 s.
    invoke(&MainMenu::Hide, 2);
    return false;
  }
  // The text and the store follow at once, so the coins shown and saved match the record when true
  // is returned.
  playerData->coin -= kItemPrice;
  showCoins();
  playerData->SaveCoin();
  return true;
}

void MainMenu::onChangeHead(int i) {
  choose(kHead, i);
}
void MainMenu::onChangeJacket(int i) {
  choose(kJacket, i);
}
void MainMenu::onChangePant(int i) {
  choose(kPant, i);
}
void MainMenu::onChangeSoes(int i) {
  choose(kShoes, i);
}
void MainMenu::onChangeHairOrHat(int i) {
  choose(kHairOrHat, i);
}
// The paid buttons differ from the free ones only in this order: the payment has to succeed first,
// so a refused one leaves the outfit and the marks as they were.
void MainMenu::onChangeHeadByCoin(int i) {
  if (pay()) choose(kHead, i);
}
void MainMenu::onChangeJacketByCoin(int i) {
  if (pay()) choose(kJacket, i);
}
void MainMenu::OnChangePantByCoin(int i) {
  if (pay()) choose(kPant, i);
}
void MainMenu::OnChangeSoesByCoin(int i) {
  if (pay()) choose(kShoes, i);
}
void MainMenu::OnChangeHairOrHatByCoin(int i) {
  if (pay()) choose(kHairOrHat, i);
}

// Also runs on its own through the delayed call made in pay.
void MainMenu::Hide() {
  if (noEnoughText) noEnoughText->object().setActive(false);
}

void MainMenu::AddCoins() {
  Log::info("点击按钮");
  if (playerData) {
    playerData->coin += kRewardCoins;
    // Saved right after the addition, so the coins do not depend on a later save of the outfit or
    // the settings.
    playerData->SaveCoin();
    showCoins();
  }
  ADSS::Ins(world()).ShowAD_JL();
}

// --- match start

void MainMenu::StartGame() {
  if (AudioSource* click = object().getComponentInChildren<AudioSource>()) click->play();
  startRoutine(StartLoading());
}

// Loads the level in the background while the bar fills. The bar shows elapsed time against
// loadTime, not the progress of the load. Without a record rank 0 is assumed, which gives scene 1.
Routine MainMenu::StartLoading() {
  const int index = levelForRank(playerData ? playerData->rank : 0, engine().random());
  std::shared_ptr<AsyncLoad> load = engine().scenes().loadSceneAsync(index);
  // Holds the finished scene back; otherwise a fast load would replace the menu before the bar has
  // run its second.
  load->allowSceneActivation = false;
  const float loadTime = 1;
  float elapsed = 0;
  while (elapsed < loadTime) {
    if (LoadingBar) LoadingBar->setValue(elapsed / loadTime);
    elapsed += engine().clock().deltaTime();
    // Gives the frame back on each round; without it the loop would spin inside one frame, with
    // deltaTime unchanged and the bar never drawn.
    co_await nextFrame();
  }
  // From here the scene takes over as soon as it is ready, which may be later if the load needs
  // more than a second.
  load->allowSceneActivation = true;
}

// --- settings

void MainMenu::LoadSettings() {
  // Of the settings, the quality level is the one applied here, since the renderer has to be told.
  if (playerData) engine().render().setQualityLevel(playerData->GraphicsQuility);
}

void MainMenu::OnClickSetting() {
  show(Main, false);
  show(SettingMenu, true);
  show(Scene, false);
  // Refilled from the record on each opening, so the widgets match its values whatever they showed
  // before.
  if (playerData) settings().fill(*playerData);
}

void MainMenu::OnClickSettingBack() {
  show(Main, true);
  show(SettingMenu, false);
  show(Scene, true);
  // Read again from the store, so the lobby's text follows a saved change and ignores one that was
  // not saved.
  showDifficulty();
}

// Takes effect at once, so the player sees the new quality while still on the page; the record's
// copy waits for SaveSettings.
void MainMenu::OnGraphicsChanged(int i) {
  engine().render().setQualityLevel(i);
  if (playerData) playerData->GraphicsQuility = i;
}

void MainMenu::OnColorGChange(int i) {
  if (playerData) playerData->ColorGrading = i;
}

void MainMenu::OnDifficultyChange(int i) {
  if (playerData) settings().chooseDifficulty(*playerData, i);
}

void MainMenu::OnLanguageChange(int i) {
  if (playerData) settings().chooseLanguage(*playerData, i);
}

// type picks which sensitivity is copied from the widgets to the record; the choice is made in
// SettingsWidgets.
void MainMenu::CamSensivity(int type) {
  if (playerData) settings().copySensitivity(*playerData, type);
}

void MainMenu::SfxAndMusic(int i) {
  if (playerData) settings().copyVolume(*playerData, i);
}

void MainMenu::SaveSettings() {
  if (!playerData) return;
  // Has to come first: the language and the difficulty shown next are read from the store, and
  // would still be the old ones before this.
  playerData->SaveSetting();
  SettingsWidgets::showStoredLanguage(world());
  showDifficulty();
  Log::info("Saved");
}

ZF_REGISTER(MainMenu) {
  r.field("Main", &MainMenu::Main)
      .field("SettingMenu", &MainMenu::SettingMenu)
      .field("Scene", &MainMenu::Scene)
      .field("CamP1", &MainMenu::CamP1)
      .field("CamP2", &MainMenu::CamP2)
      .field("FacePanel", &MainMenu::FacePanel)
      .field("JacketPanel", &MainMenu::JacketPanel)
      .field("PantPanel", &MainMenu::PantPanel)
      .field("HairPanel", &MainMenu::HairPanel)
      .field("HatPanel", &MainMenu::HatPanel)
      .field("ShoesPanel", &MainMenu::ShoesPanel)
      .field("PrivicyP", &MainMenu::PrivicyP)
      .field("Msg", &MainMenu::Msg)
      .field("CoinText", &MainMenu::CoinText)
      .field("LevelText", &MainMenu::LevelText)
      .field("RankIcon", &MainMenu::RankIcon)
      .field("LevelSprite", &MainMenu::LevelSprite)
      .field("CamV", &MainMenu::CamV)
      .field("CamH", &MainMenu::CamH)
      .field("AimV", &MainMenu::AimV)
      .field("AimH", &MainMenu::AimH)
      .field("SFX", &MainMenu::SFX)
      .field("MUSIC", &MainMenu::MUSIC)
      .field("GFQ", &MainMenu::GFQ)
      .field("ColorG", &MainMenu::ColorG)
      .field("Difficulty", &MainMenu::Difficulty)
      .field("Language", &MainMenu::Language)
      .field("DifficultyText", &MainMenu::DifficultyText)
      .field("LoadingBar", &MainMenu::LoadingBar)
      .field("ClickedIndex", &MainMenu::ClickedIndex)
      .field("FunctionClicked", &MainMenu::FunctionClicked)
      .field("noEnoughText", &MainMenu::noEnoughText)
      .field("CamPos", &MainMenu::CamPos)
      .field("camera", &MainMenu::camera)
      .field("CamInp", &MainMenu::CamInp)
      .field("player", &MainMenu::player)
      .field("playerData", &MainMenu::playerData)
      .field("HEAD", &MainMenu::HEAD)
      .field("JACKET", &MainMenu::JACKET)
      .field("HAT", &MainMenu::HAT)
      .field("SHOES", &MainMenu::SHOES)
      .field("PANT", &MainMenu::PANT);
  r.method("onChangeHead", &MainMenu::onChangeHead)
      .method("onChangeJacket", &MainMenu::onChangeJacket)
      .method("onChangePant", &MainMenu::onChangePant)
      .method("onChangeSoes", &MainMenu::onChangeSoes)
      .method("onChangeHairOrHat", &MainMenu::onChangeHairOrHat)
      .method("onChangeHeadByCoin", &MainMenu::onChangeHeadByCoin)
      .method("onChangeJacketByCoin", &MainMenu::onChangeJacketByCoin)
      .method("OnChangePantByCoin", &MainMenu::OnChangePantByCoin)
      .method("OnChangeSoesByCoin", &MainMenu::OnChangeSoesByCoin)
      .method("OnChangeHairOrHatByCoin", &MainMenu::OnChangeHairOrHatByCoin)
      .method("OnHead", &MainMenu::OnHead)
      .method("OnJacket", &MainMenu::OnJacket)
      .method("OnPant", &MainMenu::OnPant)
      .method("OnHair", &MainMenu::OnHair)
      .method("OnHat", &MainMenu::OnHat)
      .method("OnShoes", &MainMenu::OnShoes)
      .method("OnClickChangeSkin", &MainMenu::OnClickChangeSkin)
      .method("Hide", &MainMenu::Hide)
      .method("AddCoins", &MainMenu::AddCoins)
      .method("StartGame", &MainMenu::StartGame)
      .method("OnVideoAdClicked", &MainMenu::OnVideoAdClicked)
      .method("ShowRewerdVideo", &MainMenu::ShowRewerdVideo)
      .method("LoadSettings", &MainMenu::LoadSettings)
      .method("OnClickSetting", &MainMenu::OnClickSetting)
      .method("OnClickSettingBack", &MainMenu::OnClickSettingBack)
      .method("OnGraphicsChanged", &MainMenu::OnGraphicsChanged)
      .method("OnColorGChange", &MainMenu::OnColorGChange)
      .method("OnDifficultyChange", &MainMenu::OnDifficultyChange)
      .method("OnLanguageChange", &MainMenu::OnLanguageChange)
      .method("CamSensivity", &MainMenu::CamSensivity)
      .method("SfxAndMusic", &MainMenu::SfxAndMusic)
      .method("SaveSettings", &MainMenu::SaveSettings);
}

}  // namespace zf
