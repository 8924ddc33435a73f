#pragma once
// The HUD's reading of the player's health (PlayerHealthManager::Instance, from its first tick):
// the health bar's fill coloured by what is left (green, amber from half, red from a quarter),
// the health left as a percentage, and the helmet's armour as a bar of its own with its points
// (empty without a helmet). The health bar's length is set by the health component itself; this
// only colours it. Below `lowHealthBelow` of the full health the screen's edge pulses red
// (`lowHealth`, shown only then).
#include "core/math/Types.h"
#include "core/object/Reflection.h"

namespace zf {

class Image;
class Slider;
class Text;

class HealthHud : public Behaviour {
  ZF_COMPONENT(HealthHud, Behaviour)
 public:
  Ref<Image> healthFill;
  Ref<Text> healthText;
  Ref<Slider> armourBar;
  Ref<Text> armourText;
  Color healthyColor{0.3f, 0.86f, 0.42f, 1};
  Color hurtColor{1, 0.74f, 0.2f, 1};
  Color criticalColor{1, 0.27f, 0.22f, 1};
  float armourFull = 200;  // the armour of a full bar: the strongest helmet's
  Ref<Image> lowHealth;
  float lowHealthBelow = 0.25f;
  float pulsePerSecond = 1.2f;

  void onUpdate() override;
};

}  // namespace zf
