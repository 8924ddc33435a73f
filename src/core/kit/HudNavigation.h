#pragma once
// The layer of the HUD that holds the screen markers of marked objects (HudMarker), and their
// look. It sits on a UI object below a canvas, usually one covering the whole canvas; markers
// are widgets created below it, drawn at the screen point of what they mark as the camera sees it.
#include <string>

#include "core/object/Reflection.h"
#include "core/render/Camera.h"

namespace zf {

class HudNavigation : public Behaviour {
  ZF_COMPONENT(HudNavigation, Behaviour)
 public:
  Ref<Camera> camera;  // empty: the main camera
  std::string markerSprite = "markerEnemy";
  Color markerColor;
  Vec2 markerSize{24, 24};  // canvas units

  // The first enabled one of the world, or null (game code: engine().hudNavigation()).
  static HudNavigation* first(const World& world);

  Camera* viewCamera() const;
  // A new marker widget below this object, inactive until placed. `sprite` empty: markerSprite.
  SceneObject& createMarker(const std::string& name, const std::string& sprite);
  // Puts a marker widget at the screen point of `world`, or hides it when that lies behind the
  // camera (or there is no camera). Returns whether it shows.
  bool place(SceneObject& marker, Vec3 world) const;

  void onEnable() override;
  void onDisable() override;
  ~HudNavigation() override;
};

}  // namespace zf
