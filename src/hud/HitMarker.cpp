/*
 * Hit paints the marker, shows it and loads the countdown `left`, which onUpdate runs down by the
 * frame time until it hides the marker.
 */
#include "hud/HitMarker.h"

#include "core/ui/Image.h"

namespace zf {

ZF_REGISTER(HitMarker) {
  r.field("marker", &HitMarker::marker)
      .field("image", &HitMarker::image)
      .field("hitSprite", &HitMarker::hitSprite)
      .field("killSprite", &HitMarker::killSprite)
      .field("hitColor", &HitMarker::hitColor)
      .field("headColor", &HitMarker::headColor)
      .field("killColor", &HitMarker::killColor)
      .field("showTime", &HitMarker::showTime)
      .field("killTime", &HitMarker::killTime)
      .field("left", &HitMarker::left)
      .method("Hit", &HitMarker::Hit);
}

void HitMarker::Hit(bool killed, bool head) {
  // A new hit overwrites the remaining time, so a plain hit just after a kill shortens the display
  // to showTime.
  left = killed ? killTime : showTime;
  if (image) {
    image->sprite = killed ? killSprite : hitSprite;
    // A kill outranks a head hit in colour.
    image->color = killed ? killColor : head ? headColor : hitColor;
  }
  if (marker) marker->setActive(true);
}

void HitMarker::onUpdate() {
  if (left <= 0) return;
  left -= engine().clock().deltaTime();
  if (left <= 0 && marker) marker->setActive(false);
}

}  // namespace zf
