#pragma once
// The minimap in a corner of the HUD, north (+z) up, over the square that holds the level's
// ground (its Terrain, else a square of `worldSize` round the origin) and the zone's first
// circle: the ground, the safe circle and the next one (a ring that would spill over the map's
// frame is left out), the player with its heading, and the enemies that have
// been shooting at the player (the HUD's DamageIndicator knows them; no other enemy shows).
// While the player is outside the safe circle, `outside` (next to the zone countdown) shows an
// arrow toward the circle, turned by the camera's view, and the distance to its edge.
#include <string>
#include <vector>

#include "core/engine/Engine.h"
#include "core/object/Reflection.h"

namespace zf {

class Camera;
class DamageIndicator;
class Image;
class Terrain;
class Text;
class UIRect;
class Zone;

class Minimap : public Behaviour {
  ZF_COMPONENT(Minimap, Behaviour)
 public:
  Ref<UIRect> map;  // the map's square; the marks below are placed in it from its centre
  Ref<UIRect> ground;
  Ref<UIRect> current;
  Ref<UIRect> next;
  Ref<Image> player;
  std::vector<Ref<Image>> shooters;
  Ref<SceneObject> outside;
  Ref<Image> outsideArrow;
  Ref<Text> outsideText;
  std::string playerSprite = "mapPlayer";  // + the eighth of a turn it points to, 0 to 7
  std::string arrowSprite = "zoneArrow";
  float worldSize = 200;
  Ref<DamageIndicator> damage;

  // The distance from `at` to the circle's edge, 0 inside it.
  static float outsideBy(Vec3 at, Vec3 centre, float radius);

  void onStart() override;
  void onLateUpdate() override;

 private:
  Vec2 toMap(Vec3 world) const;
  // The map's square round the ground and the first circle, once the zone has its schedule.
  void frame();
  void placeRing(UIRect* ring, Vec3 centre, float radius) const;
  void showOutside(Vec3 at);

  Ref<Zone> m_zone;
  Ref<Camera> m_camera;
  Vec2 m_groundMin{-100, -100}, m_groundSize{200, 200};  // x, z
  Vec2 m_min{-100, -100}, m_size{200, 200};              // the map's
  bool m_framed = false;
};

}  // namespace zf
