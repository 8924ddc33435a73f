#pragma once
// Where the hurt comes from: while its object (`indicator`, /ScreenHUD/DamageIndicator) shows,
// an arc near the screen's edge points toward each enemy that hit the player in the last
// `fadeTime` seconds (the latest ones, one arc each, fading out), and the zone's damage tints the
// screen's edges instead. The player's health component reports each hit. The minimap reads
// which enemies have been shooting at the player.
#include <string>
#include <vector>

#include "core/engine/Engine.h"
#include "core/object/Reflection.h"

namespace zf {

class Camera;
class Image;

class DamageIndicator : public Behaviour {
  ZF_COMPONENT(DamageIndicator, Behaviour)
 public:
  Ref<SceneObject> indicator;
  std::vector<Ref<Image>> arcs;  // placed round the centre; their UIRects are moved
  Ref<Image> zoneTint;
  std::string arcSprite = "damageArc";  // + the eighth of a turn it points to, 0 to 7
  float fadeTime = 1;
  float arcRadius = 250;       // canvas units from the screen's centre
  float attackerMemory = 3;    // seconds an enemy counts as shooting at the player
  float zoneTintAlpha = 0.8f;  // at the moment of a zone hit

  // A hit by the enemy whose object is `enemy` (may be null: no direction, no arc).
  void EnemyHit(SceneObject* enemy);
  // A hit of the zone's.
  void ZoneHit();

  // Where the enemies that hit the player in the last `attackerMemory` seconds stand.
  std::vector<Vec3> shooters() const;

  void onUpdate() override;

 private:
  struct Attack {
    Ref<SceneObject> enemy;
    Vec3 at{0, 0, 0};  // its last known place
    float time = 0;
  };
  std::vector<Attack> m_attacks;  // newest last
  float m_zoneTime = -1e9f;
  Ref<Camera> m_camera;
};

}  // namespace zf
