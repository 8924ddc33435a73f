#pragma once
// Gives its object a screen marker on the HUD's marker layer (engine().hudNavigation()). The
// marker follows the child named kit::kMarkerPivotName (found at any depth; the object itself
// without one) once per frame at the late tick, after cameras have moved, and hides while that
// point is behind the camera or this component is off. It is removed with this component.
#include <string>

#include "core/object/Reflection.h"

namespace zf {

class HudMarker : public Behaviour {
  ZF_COMPONENT(HudMarker, Behaviour)
 public:
  std::string sprite;  // empty: the marker layer's

  // What the marker follows.
  Transform& pivot() const;
  // The marker widget, once made (null before the first late tick or without a marker layer).
  SceneObject* widget() const { return m_widget.get(); }

  void onStart() override;
  void onLateUpdate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  Ref<Transform> m_pivot;
  Ref<SceneObject> m_widget;
};

}  // namespace zf
