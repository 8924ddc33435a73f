/*
 * Gathers the tagged objects once at start, then compares the record's volumes with the last
 * applied ones on each update. Because it watches the record in memory, a slider change copied
 * there takes effect before the settings are saved.
 */
#include "menus/SoundManager.h"

#include "core/audio/AudioSource.h"
#include "record/SavePlayerData.h"

namespace zf {

namespace {
std::vector<Ref<SceneObject>> tagged(World& world, const std::string& tag) {
  std::vector<Ref<SceneObject>> out;
  for (SceneObject* o : world.findObjectsWithTag(tag))
    out.emplace_back(o);
  return out;
}

void setVolumes(const std::vector<Ref<SceneObject>>& objects, float volume) {
  for (const auto& o : objects)
    if (o)
      if (AudioSource* s = o->getComponentInChildren<AudioSource>()) s->setVolume(volume);
}
}  // namespace

void SoundManager::onStart() {
  playerData = world().findObjectOfType<SavePlayerData>();
  sound = tagged(world(), "Sound");
  music = tagged(world(), "Music");
}

void SoundManager::onUpdate() {
  if (!playerData) return;
  // Both comparisons must run before the copies below, which would otherwise make the values equal
  // and hide the change.
  if (SFX != playerData->SFX) setVolumes(sound, playerData->SFX);
  if (MUSIC != playerData->MUSIC) setVolumes(music, playerData->MUSIC);
  SFX = playerData->SFX;
  MUSIC = playerData->MUSIC;
}

ZF_REGISTER(SoundManager) {
  r.field("playerData", &SoundManager::playerData)
      .field("SFX", &SoundManager::SFX)
      .field("MUSIC", &SoundManager::MUSIC)
      .field("sound", &SoundManager::sound)
      .field("music", &SoundManager::music);
}

}  // namespace zf
