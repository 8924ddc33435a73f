#pragma once
// The ears of the scene, on the camera. The audio backend places its listener at the active
// listener every frame: the first enabled listener on an active object, in the order they were
// enabled. Without one, the backend keeps the last placement it had.
#include "core/object/Reflection.h"

namespace zf {

class AudioListener : public Behaviour {
  ZF_COMPONENT(AudioListener, Behaviour)
 public:
  // Of the world; null when none is enabled.
  static AudioListener* active(const World& world);

  void onEnable() override;
  void onDisable() override;
  ~AudioListener() override;
};

}  // namespace zf
