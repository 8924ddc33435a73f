/*
 * Keeps the census of a match and acts on it. onStart gathers the enemies, the player and the
 * record; each frame then recounts the enemies, moves the arrow and checks for a win or a loss.
 * playerAlive and enemyAlive are latches that let each end sequence start once. Coins come in
 * through addCoin, which keeps the record, the threshold levelUp and the texts in step. The end
 * sequences are routines, so the frame loop goes on while they wait.
 */
#include "match/GameController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ads/adManager.h"
#include "ai/AIController.h"
#include "core/engine/Engine.h"
#include "core/math/Math.h"
#include "health/PlayerHealthManager.h"
#include "hud/KillFeed.h"
#include "match/ZoneLink.h"
#include "player/ClothManager.h"
#include "record/SavePlayerData.h"
#include "stats/MatchStats.h"

namespace zf {

// Ranks outside the table get fixed costs: 100 at 0 or below, 500 from 10 up. Rank 9 reads the
// last entry, 400; without the two checks the index could leave the ten-entry array.
int coinsForNextRank(int rank) {
  static constexpr int kTable[] = {100, 150, 200, 250, 300, 380, 400, 450, 400, 400};
  if (rank <= 0) return 100;
  if (rank >= 10) return 500;
  return kTable[rank];
}

// Clears first, so a repeated call does not list an enemy twice; without a group the list is left
// empty.
void GameController::collectEnemies() {
  enemy.clear();
  if (!EnemysGroup) return;
  for (AIController* a : EnemysGroup->getComponentsInChildren<AIController>())
    enemy.emplace_back(a);
}

void GameController::showProgress() {
  if (!playerData) return;
  if (coin) coin->text = std::to_string(playerData->coin) + " / " + std::to_string(levelUp);
  if (level) level->text = std::to_string(playerData->rank + 1);
}

void GameController::onStart() {
  collectEnemies();
  // Kept apart from the list, which shrinks when it is collected again after a death.
  enemiesAtStart = static_cast<int>(enemy.size());
  audio = object().getComponentInChildren<AudioSource>();
  myAd = object().getComponentInChildren<adManager>();
  if (SceneObject* p = world().find("Player")) {
    player = p->getComponentInChildren<PlayerHealthManager>();
    if (player) playerCloths = player->object().getComponent<ClothManager>();
  }
  playerData = world().findObjectOfType<SavePlayerData>();
  if (playerData) {
    playerData->load();
    if (playerCloths) {
      // Saved outfit numbers start at 1 and the outfit's lists at 0: a saved head of 3 is index 2.
      playerCloths->SetHead(playerData->head - 1);
      playerCloths->SetJackets(playerData->jacket - 1);
      playerCloths->SetPants(playerData->pant - 1);
      playerCloths->SetShoes(playerData->shoes - 1);
      playerCloths->SetHatsHelment(playerData->hat - 1);
    }
  }
  // Needs the loaded rank, and has to come before showProgress, which prints levelUp.
  SetLevelUPValue();
  showProgress();
  if (!Arrow) ArrowEnable = false;
}

void GameController::onUpdate() {
  int count = 0;
  std::size_t nearest = 0;
  float best = std::numeric_limits<float>::infinity();
  const bool havePlayer = static_cast<bool>(player);
  const Vec3 playerPos = havePlayer ? player->transform().position() : Vec3{0, 0, 0};
  for (std::size_t i = 0; i < enemy.size(); ++i) {
    AIController* e = enemy[i].get();
    if (!e) {
      // A dead enemy's object is gone: collect again, and claim 10 for this tick so no win is
      // declared on a half-read list.
      collectEnemies();
      count = 10;
      break;
    }
    // A HEALTH of exactly 0 still counts as alive, the same limit as in enemiesLeft. SettleRewards
    // takes those below 0, so no enemy falls under both.
    if (e->HEALTH >= 0) ++count;
    // Without a player each distance is infinite, so none beats best and nearest stays 0.
    const float d = havePlayer ? math::distance(playerPos, e->transform().position())
                               : std::numeric_limits<float>::infinity();
    if (d < best && e->HEALTH > 0) {
      nearest = i;
      best = d;
    }
  }
  if (ArrowEnable) steerArrow(nearest);
  if (EnemyCounter) EnemyCounter->text = std::to_string(count);
  // The count stays 0 on later frames, so without clearing the flag win would start again on each
  // of them. An empty list counts 0 too: a match without enemies is won on its first frame.
  if (enemyAlive && count == 0) {
    enemyAlive = false;
    Log::info("No Enimy");
    startRoutine(win());
    if (MatchStats* stats = MatchStats::of(player ? &player->object() : nullptr))
      stats->MatchEnded(true);
  }
  // The player, like the enemies, is dead only below 0, and this latch keeps lose from starting
  // twice.
  if (playerAlive && player && player->CurHealth < 0) {
    playerAlive = false;
    startRoutine(lose());
    if (MatchStats* stats = MatchStats::of(&player->object())) stats->MatchEnded(false);
  }
}

void GameController::steerArrow(std::size_t nearest) {
  // With no enemies left, nearest is 0 and so is the list's size, so this check also ends the
  // steering once the last enemy is gone.
  if (!Arrow || nearest >= enemy.size()) {
    ArrowEnable = false;  // for the rest of the match
    return;
  }
  AIController* target = enemy[nearest].get();
  if (!target) return;  // this tick only
  const Vec3 p = target->transform().position();
  const Vec3 a = Arrow->position();
  // tm grows by 2 a second, so one bob takes about 3.1 s, and the height aimed at runs between 9
  // and 21.
  const float s = std::sin(tm);
  // A fixed fraction per tick, toward an absolute bobbing height.
  Arrow->setPosition(
      {a.x + (p.x - a.x) * 0.02f, a.y + (15 + 6 * s - a.y) * 0.02f, a.z + (p.z - a.z) * 0.02f});
  const float dt = engine().clock().deltaTime();
  tm += 2 * dt;
  Arrow->rotate(vec3::up, 100 * dt, Space::Self);
}

// Adds C coins and moves up one rank when the threshold is reached. At rank 0, where 100 are
// needed, 90 coins plus 30 make 120: the rank becomes 1, the coins 0 and the next threshold 150.
// One call gives at most one rank, however large the payment.
void GameController::addCoin(int C) {
  if (!playerData) return;
  // Coins are earned, never taken: a negative payment would save negative coins.
  if (C < 0) {
    Log::warning("GameController.addCoin: refused a negative payment of " + std::to_string(C));
    return;
  }
  // A rank-up saves coins and rank: both reach the disk together or not at all.
  auto batch = engine().prefs().batch();
  // Saturates rather than wrapping past the largest int.
  const long long sum = static_cast<long long>(std::max(playerData->coin, 0)) + C;
  playerData->coin = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
  playerData->SaveCoin();
  // Worked out again before the comparison below, so that the test uses the threshold of the rank
  // the record holds now.
  SetLevelUPValue();
  showProgress();
  if (playerData->coin < levelUp) return;
  if (playerData->rank < std::numeric_limits<int>::max()) playerData->rank = playerData->rank + 1;
  playerData->coin = 0;  // coins beyond the threshold are dropped
  playerData->SaveCoin();
  playerData->SaveRank();
  // The rank has changed, so levelUp must follow before the texts are written again.
  SetLevelUPValue();
  showProgress();
  startRoutine(levelUpup());
  // Ranks are stored from 0 and shown from 1, as in showProgress.
  if (auto* feed = world().findObjectOfType<KillFeed>()) feed->RankUp(playerData->rank + 1);
}

void GameController::SetLevelUPValue() {
  if (playerData) levelUp = coinsForNextRank(playerData->rank);
}

// Skips entries whose object is gone, so it can be called between a death and the next collection.
int GameController::enemiesLeft() const {
  int n = 0;
  for (const Ref<AIController>& e : enemy)
    if (e && e->HEALTH >= 0) ++n;
  return n;
}

void GameController::SettleRewards() {
  for (const Ref<AIController>& e : enemy)
    if (e && e->HEALTH < 0) e->PayCoin();
}

// leaveMatch goes first because it finds this controller through the current world, which must
// still hold the match.
void GameController::ClickLobby() {
  leaveMatch(world());
  engine().scenes().loadScene(0);
}

// One source serves these sounds, so a new clip takes the place of the one set before.
void GameController::playOnAudio(const Asset<AudioClip>& clip) {
  if (!audio) return;
  audio->setClip(clip);
  audio->play();
}

// The panel is up from 1 s to 6 s after the rank-up.
Routine GameController::levelUpup() {
  co_await seconds(1);
  if (levelUPGUI) levelUPGUI->setActive(true);
  playOnAudio(LevelUpAudo);
  co_await seconds(5);
  if (levelUPGUI) levelUPGUI->setActive(false);
}

// The panel comes up 4 s after the census first reads 0.
Routine GameController::win() {
  co_await seconds(3);
  co_await seconds(1);
  if (levelFinished) levelFinished->setActive(true);
  playOnAudio(LevelFinish);
}

// Counted from the loss: at 4 s the music's source is switched to LoseClip and the panel appears,
// and at 6 s smile plays.
Routine GameController::lose() {
  co_await seconds(3);
  co_await seconds(1);
  if (SceneObject* musics = world().find("Musics"))
    if (AudioSource* music = musics->getComponentInChildren<AudioSource>()) {
      music->stop();
      music->setClip(LoseClip);
      music->play();
    }
  if (levelLose) levelLose->setActive(true);
  co_await seconds(2);
  playOnAudio(smile);
}

ZF_REGISTER(GameController) {
  r.field("EnemysGroup", &GameController::EnemysGroup)
      .field("EnemyCounter", &GameController::EnemyCounter)
      .field("coin", &GameController::coin)
      .field("level", &GameController::level)
      .field("levelUPGUI", &GameController::levelUPGUI)
      .field("levelFinished", &GameController::levelFinished)
      .field("levelLose", &GameController::levelLose)
      .field("player", &GameController::player)
      .field("smile", &GameController::smile)
      .field("LevelUpAudo", &GameController::LevelUpAudo)
      .field("LevelFinish", &GameController::LevelFinish)
      .field("LoseClip", &GameController::LoseClip)
      .field("Arrow", &GameController::Arrow)
      .field("playerData", &GameController::playerData)
      .field("playerCloths", &GameController::playerCloths)
      .field("enemy", &GameController::enemy)
      .field("playerAlive", &GameController::playerAlive)
      .field("enemyAlive", &GameController::enemyAlive)
      .field("audio", &GameController::audio)
      .field("levelUp", &GameController::levelUp)
      .field("ArrowEnable", &GameController::ArrowEnable)
      .field("myAd", &GameController::myAd)
      .field("tm", &GameController::tm)
      .field("enemiesAtStart", &GameController::enemiesAtStart);
  r.method("addCoin", &GameController::addCoin)
      .method("SetLevelUPValue", &GameController::SetLevelUPValue)
      .method("SettleRewards", &GameController::SettleRewards)
      .method("ClickLobby", &GameController::ClickLobby)
      .method("levelUpup", &GameController::levelUpup)
      .method("win", &GameController::win)
      .method("lose", &GameController::lose);
}

}  // namespace zf
