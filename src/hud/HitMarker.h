#pragma once
// The hit marker over the crosshair: its object (`marker`, /ScreenHUD/HitMarker) is shown for
// `showTime` seconds of game time after a player shot struck an enemy, painted as a plain hit, a
// hit on the head or a kill. The shooting behaviour's hit test reports each such shot with Hit.
#include <string>

#include "core/engine/Engine.h"
#include "core/object/Reflection.h"

namespace zf {

class Image;

class HitMarker : public Behaviour {
  ZF_COMPONENT(HitMarker, Behaviour)
 public:
  Ref<SceneObject> marker;
  Ref<Image> image;  // the marker's picture
  std::string hitSprite = "hitMarker";
  std::string killSprite = "hitMarkerKill";
  Color hitColor{1, 1, 1, 1};
  Color headColor{1, 0.8f, 0.25f, 1};
  Color killColor{1, 0.27f, 0.22f, 1};
  float showTime = 0.2f;
  float killTime = 0.4f;  // a kill stays a little longer
  float left = 0;         // seconds the marker still shows

  // A shot struck an enemy: `killed` when it started the enemy's death, `head` on the head.
  void Hit(bool killed, bool head);

  void onUpdate() override;
};

}  // namespace zf
