#pragma once
// The lobby's controller: rank and coins, the wardrobe with its free and paid items (200 coins),
// the reward button, the settings screen and the start of a match behind a one-second loading
// bar. Wardrobe choices change a pending outfit and the menu character at once; only leaving the
// wardrobe saves them. The menu character is the object "PlayerMenu", the record "PlayerData".
#include <string>
#include <vector>

#include "core/object/Reflection.h"
#include "core/ui/Image.h"
#include "core/ui/Slider.h"
#include "core/ui/Text.h"
#include "core/ui/Toggle.h"

namespace zf {

class ClothManager;
class Rng;
class SavePlayerData;
struct SettingsWidgets;

class MainMenu : public Behaviour {
  ZF_COMPONENT(MainMenu, Behaviour)
 public:
  static constexpr int kItemPrice = 200;
  static constexpr int kRewardCoins = 50;

  // In declaration order; the scene sets these.
  Ref<SceneObject> Main;
  Ref<SceneObject> SettingMenu;
  Ref<SceneObject> Scene;
  Ref<Transform> CamP1;
  Ref<Transform> CamP2;
  Ref<SceneObject> FacePanel;
  Ref<SceneObject> JacketPanel;
  Ref<SceneObject> PantPanel;
  Ref<SceneObject> HairPanel;
  Ref<SceneObject> HatPanel;
  Ref<SceneObject> ShoesPanel;
  Ref<SceneObject> PrivicyP;
  Ref<SceneObject> Msg;
  Ref<Text> CoinText;
  Ref<Text> LevelText;
  Ref<Image> RankIcon;
  std::vector<std::string> LevelSprite;  // rank icons, index = rank
  Ref<Slider> CamV;
  Ref<Slider> CamH;
  Ref<Slider> AimV;
  Ref<Slider> AimH;
  Ref<Slider> SFX;
  Ref<Slider> MUSIC;
  std::vector<Ref<Toggle>> GFQ;
  std::vector<Ref<Toggle>> ColorG;
  std::vector<Ref<Toggle>> Difficulty;  // index = stored difficulty
  std::vector<Ref<Toggle>> Language;    // index = stored language (a column of the texts)
  Ref<Text> DifficultyText;             // next to START: the stored difficulty's name
  Ref<Slider> LoadingBar;
  int ClickedIndex = 0;
  int FunctionClicked = 0;  // 1 head, 2 jacket, 3 trousers, 4 shoes, 5 hair or hat
  Ref<Text> noEnoughText;
  // Runtime state.
  int CamPos = 0;  // 0 still, 1 toward the dressing view, 2 toward the main view
  Ref<Transform> camera;
  float CamInp = 0;
  Ref<ClothManager> player;
  Ref<SavePlayerData> playerData;
  int HEAD = 0;
  int JACKET = 0;
  int HAT = 0;
  int SHOES = 0;
  int PANT = 0;

  // Wardrobe: free and paid choices by item number.
  void onChangeHead(int i);
  void onChangeJacket(int i);
  void onChangePant(int i);
  void onChangeSoes(int i);
  void onChangeHairOrHat(int i);
  void onChangeHeadByCoin(int i);
  void onChangeJacketByCoin(int i);
  void OnChangePantByCoin(int i);
  void OnChangeSoesByCoin(int i);
  void OnChangeHairOrHatByCoin(int i);
  // A panel was shown: unlock its items and mark the saved one.
  void OnHead();
  void OnJacket();
  void OnPant();
  void OnHair();
  void OnHat();
  void OnShoes();
  // 1 enters the wardrobe, 2 leaves it (and saves the outfit).
  void OnClickChangeSkin(int ii);
  void Hide();
  void AddCoins();
  void StartGame();
  void OnVideoAdClicked() {}
  void ShowRewerdVideo() {}

  // Settings.
  void LoadSettings();
  void OnClickSetting();
  void OnClickSettingBack();
  void OnGraphicsChanged(int i);
  void OnColorGChange(int i);
  void OnDifficultyChange(int i);
  void OnLanguageChange(int i);
  void CamSensivity(int type);
  void SfxAndMusic(int i);
  void SaveSettings();

  Routine StartLoading();

  void onStart() override;
  void onUpdate() override;

 private:
  enum Slot { kHead = 1, kJacket, kPant, kShoes, kHairOrHat };
  void choose(Slot slot, int i);
  bool pay();
  // Unlocks a panel's items and marks the one worn (the pending outfit's).
  void refresh(const Ref<SceneObject>& panel, int worn);
  // Marks the item worn on each panel of the slot, at once, and no other.
  void mark(Slot slot, int worn);
  void showCoins();
  void showDifficulty();
  SettingsWidgets settings() const;
};

// The build index StartGame loads for a rank: the next level up to rank 9, then a random one of
// the last six (5-10), drawn from `random` (the engine's shared stream).
int levelForRank(int rank, Rng& random);

}  // namespace zf
