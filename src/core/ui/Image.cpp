#include "core/ui/Image.h"

namespace zf {

ZF_REGISTER(Image) {
  r.field("sprite", &Image::sprite).field("preserveAspect", &Image::preserveAspect);
}

}  // namespace zf
