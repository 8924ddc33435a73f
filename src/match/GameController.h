#pragma once
// Runs one match in a level: dresses the player from the record, counts the living enemies every
// frame, steers the arrow toward the nearest one, turns coins into ranks, and starts the win and
// loss sequences. Sits on the object "GameController"; the player is the object "Player".
#include <vector>

#include "core/audio/AudioSource.h"
#include "core/object/Reflection.h"
#include "core/ui/Text.h"

namespace zf {

class AIController;
class ClothManager;
class PlayerHealthManager;
class SavePlayerData;
class adManager;

class GameController : public Behaviour {
  ZF_COMPONENT(GameController, Behaviour)
 public:
  // In declaration order; the scene sets the first ones.
  Ref<SceneObject> EnemysGroup;
  Ref<Text> EnemyCounter;
  Ref<Text> coin;
  Ref<Text> level;
  Ref<SceneObject> levelUPGUI;
  Ref<SceneObject> levelFinished;
  Ref<SceneObject> levelLose;
  Ref<PlayerHealthManager> player;
  Asset<AudioClip> smile;
  Asset<AudioClip> LevelUpAudo;
  Asset<AudioClip> LevelFinish;
  Asset<AudioClip> LoseClip;
  Ref<Transform> Arrow;
  Ref<SavePlayerData> playerData;
  Ref<ClothManager> playerCloths;
  std::vector<Ref<AIController>> enemy;
  bool playerAlive = true;
  bool enemyAlive = true;
  Ref<AudioSource> audio;
  int levelUp = 100;
  bool ArrowEnable = true;
  Ref<adManager> myAd;
  float tm = 0;
  int enemiesAtStart = 0;  // the enemies the first tick found (the end panels' placement)

  void addCoin(int C);
  void SetLevelUPValue();
  // Enemies alive now (HEALTH >= 0), as the census counts them.
  int enemiesLeft() const;
  // Leaving the match: enemies already killed whose coins are still to come (they pay 5 s after
  // the killing hit) pay now, so that a quick tap on the lobby button loses nothing.
  void SettleRewards();
  void ClickLobby();
  Routine levelUpup();
  Routine win();
  Routine lose();

  void onStart() override;
  void onUpdate() override;

 private:
  void collectEnemies();
  void showProgress();
  void steerArrow(std::size_t nearest);
  void playOnAudio(const Asset<AudioClip>& clip);
};

// Coins needed for the next rank at a rank index.
int coinsForNextRank(int rank);

}  // namespace zf
