#pragma once
// What a panel over the match hides: while any of `covers` (the end panels, the pause panel, the
// loading picture) is shown, the objects of `hides` are hidden and the crosshair is not drawn;
// once none is, what this hid shows again. Hiding switches off a root canvas, or the pictures and
// texts at and below any other object: everything stays active, so what runs there and what
// finds it by path goes on as before.
#include <vector>

#include "core/object/Reflection.h"

namespace zf {

class PlayCover : public Behaviour {
  ZF_COMPONENT(PlayCover, Behaviour)
 public:
  std::vector<Ref<SceneObject>> covers;
  std::vector<Ref<SceneObject>> hides;

  // A panel covers the match now.
  bool covered() const;

  void onLateUpdate() override;
  void onDisable() override;

 private:
  void hide();
  void restore();
  std::vector<Ref<Behaviour>> m_switched;  // canvases, pictures and texts switched off by this
};

}  // namespace zf
