/*
 * Lists the component's fields and its two panel switches by name, and writes weapon state into
 * the HUD widgets. Each reference is tested before use, so a panel lacking a widget still updates
 * the others.
 */
#include "core/kit/WeaponPanel.h"

namespace zf {

ZF_REGISTER(WeaponPanel) {
  r.field("panel", &WeaponPanel::panel)
      .field("icon", &WeaponPanel::icon)
      .field("roundsText", &WeaponPanel::roundsText)
      .field("reserveText", &WeaponPanel::reserveText)
      .method("Show", &WeaponPanel::Show)
      .method("Hide", &WeaponPanel::Hide);
}

void WeaponPanel::Show() {
  if (panel) panel->setActive(true);
}

void WeaponPanel::Hide() {
  if (panel) panel->setActive(false);
}

bool WeaponPanel::shown() const {
  return panel && panel->activeSelf();
}

// Leaves the panel's visibility as it is, so a hidden panel is refreshed without appearing; Show
// is a separate call.
void WeaponPanel::UpdateWeaponHud(const std::string& sprite, int mag, int magSize, int reserve) {
  if (icon) {
    icon->sprite = sprite;
    // Without a sprite an image draws a plain block of its colour.
    icon->setEnabled(!sprite.empty());
  }
  if (roundsText) roundsText->text = std::to_string(mag) + "/" + std::to_string(magSize);
  if (reserveText) reserveText->text = std::to_string(reserve);
}

}  // namespace zf
