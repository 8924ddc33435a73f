/*
 * Registers the colour and the touch flag that drawable widgets share.
 */
#include "core/ui/Graphic.h"

namespace zf {

ZF_REGISTER(Graphic) {
  r.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace zf
