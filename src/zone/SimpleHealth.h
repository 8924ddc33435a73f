#pragma once
// The zone's damage, on the player's object: while the player stands outside the current safe
// circle (in the ground plane; exactly on it is safe) it deals CurStep + 1 through the player's
// TakeDamageOne, then waits one second of game time before it looks again.
//
// It also keeps the zone's object alive across scene loads and publishes itself as Instance, so
// that leaving a match can destroy that object (temp[0]) before the menu is loaded.
#include <vector>

#include "core/object/Reflection.h"
#include "core/ui/Text.h"

namespace zf {

class Zone;

class SimpleHealth : public Behaviour {
  ZF_COMPONENT(SimpleHealth, Behaviour)
 public:
  // In declaration order; the scene sets the first ones.
  float Health = 100;  // changed only by DoDamage
  Ref<Text> HealthText;
  Ref<SceneObject> zonePrefab;
  bool _wait = false;  // a damage routine is running
  std::vector<Ref<SceneObject>> temp = std::vector<Ref<SceneObject>>(1);
  Ref<Zone> ZonePrefabsss;

  // The most recently started one; never cleared.
  inline static Ref<SimpleHealth> Instance;

  void onStart() override;
  void onUpdate() override;

  // For scene bindings: lowers Health by the shared zone's step + 1 and shows it.
  void DoDamage();

 private:
  Routine damage();
  void showHealth(bool low);
};

}  // namespace zf
