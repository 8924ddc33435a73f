#pragma once
// Applies the record's effects and music volumes to the scene's audio: the first active audio
// source of every object tagged "Sound" (effects) or "Music", whenever a volume differs from the
// one applied last. The last applied values start at 0, so a stored 0 leaves the authored volumes
// until it changes. Objects tagged after the first tick are not covered.
#include <vector>

#include "core/object/Reflection.h"

namespace zf {

class SavePlayerData;

class SoundManager : public Behaviour {
  ZF_COMPONENT(SoundManager, Behaviour)
 public:
  // In declaration order.
  Ref<SavePlayerData> playerData;
  float SFX = 0;
  float MUSIC = 0;
  std::vector<Ref<SceneObject>> sound;
  std::vector<Ref<SceneObject>> music;

  void onStart() override;
  void onUpdate() override;
};

}  // namespace zf
