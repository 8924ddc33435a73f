/*
 * Passes Method to ADSS exactly as set; an empty name sends nothing.
 */
#include "menus/HostPanel.h"

#include "ads/ADSS.h"

namespace zf {

void HostPanel::Ask() {
  if (!Method.empty()) ADSS::Ins(world()).ShowAD(Method);
}

ZF_REGISTER(HostPanel) {
  r.field("Method", &HostPanel::Method).method("Ask", &HostPanel::Ask);
}

}  // namespace zf
