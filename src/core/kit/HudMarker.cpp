/*
 * Keeps one marker widget on the current HUD layer, which is looked up again at each late tick.
 * The widget is made on the first tick that finds a layer, and placing it also decides whether it
 * shows.
 */
#include "core/kit/HudMarker.h"

#include "core/render/Texture.h"
#include "core/scene/Assets.h"

#include "core/kit/HudNavigation.h"
#include "core/kit/KitNames.h"

namespace zf {

ZF_REGISTER(HudMarker) {
  r.fieldAs<AssetName<Sprite>>("sprite", &HudMarker::sprite);
}

namespace {
// Depth first: a child's whole subtree is searched before its next sibling.
Transform* findBelow(Transform& t, const std::string& name) {
  for (Transform* c : t.children()) {
    if (c->object().name == name) return c;
    if (Transform* d = findBelow(*c, name)) return d;
  }
  return nullptr;
}
}  // namespace

Transform& HudMarker::pivot() const {
  return m_pivot ? *m_pivot : transform();
}

void HudMarker::onStart() {
  m_pivot = findBelow(transform(), kit::kMarkerPivotName);
}

void HudMarker::onLateUpdate() {
  HudNavigation* layer = HudNavigation::first(world());
  if (!layer) {
    if (m_widget) m_widget->setActive(false);
    return;
  }
  // A new layer (another HUD, or the old one gone): the marker moves there.
  if (m_widget && m_widget->transform().parent() != &layer->transform()) {
    // Destroyed rather than moved, so the replacement takes the new layer's look.
    world().destroy(*m_widget);
    m_widget = nullptr;
  }
  if (!m_widget) m_widget = &layer->createMarker("Marker " + object().name, sprite);
  layer->place(*m_widget, pivot().position());
}

void HudMarker::onDisable() {
  // Hidden, not destroyed; the next place() call can show it again.
  if (m_widget) m_widget->setActive(false);
}

void HudMarker::onDestroy() {
  if (m_widget) world().destroy(*m_widget);
}

}  // namespace zf
