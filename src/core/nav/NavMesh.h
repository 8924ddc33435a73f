#pragma once
// The plain types of navigation mesh queries (engine().navigation()) and of what agents
// and links report.
//
// Areas: 0 walkable ground, 2 links ("Jump"). An area mask has bit i for area i; -1 is all.
#include "core/math/Types.h"
#include "core/object/Ref.h"

namespace zf {

class OffMeshLink;
class World;

enum class NavMeshPathStatus {
  PathComplete,  // reaches the destination
  PathPartial,   // ends at the reachable point nearest the destination
  PathInvalid,   // no path
};

enum class OffMeshLinkType {
  Manual = 0,
  DropDown = 1,
  JumpAcross = 2,
};

// The link an agent is on, in the direction it crosses it.
struct OffMeshLinkData {
  bool valid = false;
  OffMeshLinkType linkType = OffMeshLinkType::Manual;
  Vec3 startPos{0, 0, 0};
  Vec3 endPos{0, 0, 0};
  Ref<OffMeshLink> offMeshLink;  // the component that declared it
};

struct NavMeshHit {
  Vec3 position{0, 0, 0};
  float distance = 0;
  int mask = 0;  // area bit of the polygon found
  bool hit = false;
};

namespace NavMesh {

inline constexpr int kAllAreas = -1;
inline constexpr int kWalkableArea = 0;
inline constexpr int kJumpArea = 2;
// Queries: engine().navigation() (core/nav/Navigation.h).

}  // namespace NavMesh
}  // namespace zf
