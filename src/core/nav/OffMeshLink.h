#pragma once
// A navigation link declared in a scene: agents may cross from start to end (and back, when
// bidirectional) where the mesh itself does not connect, by dropping down or jumping across.
// Read when the mesh is baked; changes take effect at the next bake.
#include "core/nav/NavMesh.h"
#include "core/object/Behaviour.h"
#include "core/object/Reflection.h"

namespace zf {

class OffMeshLink : public Behaviour {
  ZF_COMPONENT(OffMeshLink, Behaviour)
 public:
  Vec3 start{0, 0, 0};  // in this object's local space ...
  Vec3 end{0, 0, 1};
  Ref<SceneObject> startTransform;  // ... unless these are set: their positions then
  Ref<SceneObject> endTransform;
  OffMeshLinkType linkType = OffMeshLinkType::JumpAcross;
  bool biDirectional = true;
  float radius = 0;  // how far from its ends the link reaches the mesh; 0: the agent radius
  int area = NavMesh::kJumpArea;

  Vec3 startPosition() const;
  Vec3 endPosition() const;
};

}  // namespace zf
