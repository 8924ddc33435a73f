/*
 * Reads the current player's health and armour every update and pushes them into optional widgets,
 * leaving them untouched while no player is registered.
 */
#include "health/HealthHud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/engine/Engine.h"
#include "core/ui/Image.h"
#include "core/ui/Slider.h"
#include "core/ui/Text.h"
#include "health/PlayerHealthManager.h"

namespace zf {

ZF_REGISTER(HealthHud) {
  r.field("healthFill", &HealthHud::healthFill)
      .field("healthText", &HealthHud::healthText)
      .field("armourBar", &HealthHud::armourBar)
      .field("armourText", &HealthHud::armourText)
      .field("healthyColor", &HealthHud::healthyColor)
      .field("hurtColor", &HealthHud::hurtColor)
      .field("criticalColor", &HealthHud::criticalColor)
      .field("armourFull", &HealthHud::armourFull)
      .field("lowHealth", &HealthHud::lowHealth)
      .field("lowHealthBelow", &HealthHud::lowHealthBelow)
      .field("pulsePerSecond", &HealthHud::pulsePerSecond);
}

void HealthHud::onUpdate() {
  const PlayerHealthManager* player = PlayerHealthManager::Instance.get();
  if (!player) return;
  // A full health of zero or less counts as nothing left, which avoids dividing by zero.
  const float left = player->MaxHealth > 0 ? player->CurHealth / player->MaxHealth : 0;
  // Both limits are inclusive: 0.25 is already critical and 0.5 already hurt.
  if (healthFill)
    healthFill->color = left <= 0.25f ? criticalColor : left <= 0.5f ? hurtColor : healthyColor;
  // Clamped: a value set by hand from the console can be anything.
  if (healthText)
    healthText->text =
        std::to_string(static_cast<int>(std::clamp(std::ceil(left * 100), 0.0f, 1e6f)));

  if (lowHealth) {
    const bool low = !player->KILLED && left < lowHealthBelow;
    lowHealth->setEnabled(low);
    if (low) {
      // The factor is a full turn in radians, so pulsePerSecond counts whole pulses. The alpha
      // below then swings between 0.20 and 0.90.
      const float phase = engine().clock().time() * pulsePerSecond * 6.2831853f;
      lowHealth->color.a = 0.55f + 0.35f * std::sin(phase);
    }
  }

  const float armour = std::clamp(player->ExtraHelth, 0.0f, 1e6f);
  // Armour 50 of 200 fills a quarter. An armourFull of zero or less sends 1 instead of dividing,
  // and listeners of the slider are not notified.
  if (armourBar) armourBar->setValueWithoutNotify(armourFull > 0 ? armour / armourFull : 1);
  if (armourText) armourText->text = std::to_string(static_cast<int>(std::ceil(armour)));
}

}  // namespace zf
