#pragma once
// Pictures painted from layers of shapes, for icons, badges and UI panels drawn as text in the
// content (the "drawing" shape of core/render/TextureDrawing.h):
//
//   {"shape": "drawing", "width": 96, "height": 48, "layers": [
//     {"rect": [4, 4, 88, 40], "radius": 8, "gradient": ["#3A4660", "#232A3A"]},
//     {"rect": [4, 4, 88, 40], "radius": 8, "stroke": 2, "color": [1, 1, 1, 0.3]},
//     {"circle": [24, 24, 10], "color": "white"},
//     {"ellipse": [60, 24, 14, 8], "color": "red", "clip": [46, 16, 28, 8]},
//     {"polygon": [[40, 40], [48, 30], [56, 40]], "color": "yellow", "grow": 1},
//     {"line": [10, 40, 86, 40], "width": 3, "color": "black", "erase": true}]}
//
// Coordinates and lengths are in pixels from the picture's top-left corner. Layers are painted in
// order, each over the ones before it. Every layer has one shape: "rect" [x, y, width, height]
// (corners rounded by "radius"), "circle" [cx, cy, r], "ellipse" [cx, cy, rx, ry], "polygon"
// (three or more points, even-odd filled) or "line" [x1, y1, x2, y2] ("width" thick, round ends).
// Paint options: "color" (default white) or "gradient" [top, bottom] across the shape's height;
// "stroke": outline of that width only; "grow": widen (negative: narrow) the shape by pixels, which
// under a copy of a shape makes its outline or, offset and "soft", its shadow; "soft": the width
// of the edge's fade (default 1, an anti-aliased edge); "clip": paint inside this rect only;
// "erase": clear the pixels the shape covers instead of painting.
//
// Edges are anti-aliased from each shape's signed distance. Fully clear pixels take the colour of
// painted neighbours, so a picture scaled with linear filtering has no dark fringe.
#include <functional>
#include <string>

#include "core/reflect/FieldTraits.h"
#include "core/render/Texture.h"

namespace zf {

class DescriptionReader;

// Reads the layers of a description (already read by `r`) and gives what paints them over a
// picture. Throws AssetError naming the layer and the bad key ("layers[2]: radius: ...").
std::function<void(Texture&)> readLayers(const DescriptionReader& r, const Json& layers);

}  // namespace zf
