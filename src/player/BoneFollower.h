#pragma once
// Keeps an outfit piece on a bone of the animated skeleton. Outfit slots switch one object per
// item, but a pair of shoes or trousers covers several bones: the item is a group whose pieces
// follow their bones every late tick. Only drawing reads where a piece is, so the pieces stay
// put in a world that does not draw (a headless run): see FrameCallbacks::DrawingOnly.
#include "core/object/Reflection.h"

namespace zf {

class BoneFollower : public Behaviour {
  ZF_COMPONENT(BoneFollower, Behaviour)
 public:
  static constexpr bool kDrawingOnly = true;

  Ref<Transform> bone;
  Vec3 offset{0, 0, 0};          // in the bone's space
  Vec3 rotationOffset{0, 0, 0};  // Euler degrees, in the bone's space

  void onLateUpdate() override;

 private:
  // rotationOffset as a rotation, kept while the field keeps its value (it rarely changes, and
  // the conversion costs as much as the rest of the follow).
  Vec3 m_offsetEuler{0, 0, 0};
  Quat m_offsetRotation{1, 0, 0, 0};
};

}  // namespace zf
