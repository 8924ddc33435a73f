/*
 * Registers the image's fields, with the sprite string declared as a Sprite asset name.
 */
#include "core/ui/Image.h"

#include "core/render/Texture.h"
#include "core/scene/Assets.h"

namespace zf {

ZF_REGISTER(Image) {
  r.fieldAs<AssetName<Sprite>>("sprite", &Image::sprite)
      .field("preserveAspect", &Image::preserveAspect);
}

}  // namespace zf
