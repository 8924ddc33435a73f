/*
 * Gives a link's ends in world space and registers its fields and type names. Each end is chosen
 * on its own, so one may follow another object while the other stays local.
 */
#include "core/nav/OffMeshLink.h"

namespace zf {

ZF_ENUM(OffMeshLinkType, {{"Manual", int(OffMeshLinkType::Manual)},
                          {"DropDown", int(OffMeshLinkType::DropDown)},
                          {"JumpAcross", int(OffMeshLinkType::JumpAcross)}});

Vec3 OffMeshLink::startPosition() const {
  return startTransform ? startTransform->transform().position()
                        : transform().transformPoint(start);
}

// With endTransform unset, the default end (0, 0, 1) on an unrotated, unscaled object at (5, 0, 0)
// comes out as (5, 0, 1).
Vec3 OffMeshLink::endPosition() const {
  return endTransform ? endTransform->transform().position() : transform().transformPoint(end);
}

ZF_REGISTER(OffMeshLink) {
  r.field("start", &OffMeshLink::start)
      .field("end", &OffMeshLink::end)
      .field("startTransform", &OffMeshLink::startTransform)
      .field("endTransform", &OffMeshLink::endTransform)
      .field("linkType", &OffMeshLink::linkType)
      .field("biDirectional", &OffMeshLink::biDirectional)
      .field("radius", &OffMeshLink::radius)
      .field("area", &OffMeshLink::area);
}

}  // namespace zf
