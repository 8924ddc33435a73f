#include "core/kit/HudNavigation.h"

#include "core/render/Texture.h"
#include "core/scene/Assets.h"

#include "core/render/EnabledList.h"
#include "core/ui/Image.h"
#include "core/ui/Placement.h"
#include "core/ui/UIRect.h"

namespace zf {

ZF_REGISTER(HudNavigation) {
  r.field("camera", &HudNavigation::camera)
      .fieldAs<AssetName<Sprite>>("markerSprite", &HudNavigation::markerSprite)
      .field("markerColor", &HudNavigation::markerColor)
      .field("markerSize", &HudNavigation::markerSize);
}

namespace {
void refresh(World& world) {
  world.backends().hudNavigation = HudNavigation::first(world);
}
}  // namespace

void HudNavigation::onEnable() {
  EnabledList<HudNavigation>::in(world()).add(this);
  refresh(world());
}

void HudNavigation::onDisable() {
  EnabledList<HudNavigation>::in(world()).remove(this);
  refresh(world());
}

HudNavigation::~HudNavigation() {
  // Freed without callbacks (a world torn down): forget it all the same.
  EnabledList<HudNavigation>::in(world()).remove(this);
  Backends::leave(world().backends().hudNavigation, this);
}

HudNavigation* HudNavigation::first(const World& world) {
  const auto all = EnabledList<HudNavigation>::in(world).items();
  return all.empty() ? nullptr : all.front();
}

Camera* HudNavigation::viewCamera() const {
  return camera ? camera.get() : Camera::main(world());
}

SceneObject& HudNavigation::createMarker(const std::string& name, const std::string& sprite) {
  SceneObject& marker = world().createObject(name, &transform());
  marker.setActive(false);
  // Anchored at the layer's lower-left corner, so the position is an offset in canvas units.
  marker.addComponent<UIRect>().setFixed({0, 0}, {0, 0}, markerSize);
  auto& image = marker.addComponent<Image>();
  image.sprite = sprite.empty() ? markerSprite : sprite;
  image.color = markerColor;
  image.raycastTarget = false;  // markers drift over the touch controls
  return marker;
}

bool HudNavigation::place(SceneObject& marker, Vec3 world) const {
  const Camera* cam = viewCamera();
  const Vec3 screen = cam ? cam->worldToScreenPoint(world) : Vec3(0, 0, -1);
  const bool shows = screen.z > 0;
  marker.setActive(shows);
  if (!shows) return false;
  // Screen pixels (bottom-left origin) back into this layer's canvas units.
  const Placement layer = placementOf(object());
  if (auto* rect = marker.getComponent<UIRect>())
    rect->anchoredPosition = (Vec2(screen.x, screen.y) - layer.origin) / layer.scale - layer.min;
  return true;
}

}  // namespace zf
