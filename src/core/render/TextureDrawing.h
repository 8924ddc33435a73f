#pragma once
// Pictures drawn from a description, so no image files ship:
//   {"width": 4, "height": 4, "color": "white"}                         a solid colour
//   {"shape": "crosshair", "size": 64, "thickness": 2, "gap": 8, "color": [0, 1, 0, 1]}
//   {"shape": "circle", "size": 32, "color": "red"}                     a filled disc
//   {"shape": "ring", "size": 64, "thickness": 3}                       a circle's outline
//   {"shape": "glow", "size": 64, "color": "white"}                     a disc fading to its rim
//   {"shape": "frame", "width": 64, "height": 32, "thickness": 2}       a rectangle's outline
//   {"shape": "noise", "size": 256, "seed": 3, "frequency": 8, "octaves": 3, "contrast": 2,
//    "color": [0.9, 0.7, 0.5, 1], "background": "white"}                 smooth patches of colour
//                                                    over the background (ground, camouflage)
//   {"shape": "drawing", "width": 96, "height": 48, "layers": [...]}     shapes painted in layers
//                                                    (core/render/VectorDrawing.h)
// "size" sets width and height together (default 64; solid pictures default to 4 x 4);
// "background" colours the pixels the shape leaves (default clear); "dot" adds a centre pixel
// block to a crosshair; "length" is a crosshair arm's length (default: to the edge).
#include <string>

#include "core/reflect/FieldTraits.h"
#include "core/render/Texture.h"

namespace zf {

// Throws AssetError naming the texture and the bad key. `kind` names the asset kind in errors.
Texture drawTexture(const Json& description, const std::string& name,
                    const std::string& kind = "textures");

}  // namespace zf
