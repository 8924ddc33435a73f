#pragma once
// How a surface is drawn: a colour (its alpha below 1 makes it see-through), an optional texture
// and glow. Assets of kind "materials":
//   "zoneWall": {"color": [0.2, 0.5, 1, 0.35], "doubleSided": true}
//   "muzzleFlash": {"color": "#FFD080", "emission": [1, 0.8, 0.4], "texture": "flare"}
//   "skin": {"color": [0.9, 0.72, 0.58, 1], "rim": 0.4}
//   "field": {"color": [0.5, 0.8, 1, 0.3], "transparent": true, "doubleSided": true, "flow": 2}
#include <memory>
#include <string>

#include "core/math/Types.h"
#include "core/render/Texture.h"

namespace zf {

struct Material {
  std::string name;
  Color color;
  Color emission{0, 0, 0, 1};              // light of its own, added unlit
  std::shared_ptr<const Texture> texture;  // multiplied by the colour; none: plain colour
  bool transparent = false;                // blended even at full alpha (a colour faded by code)
  bool doubleSided = false;                // back faces drawn too (a wall seen from inside)
  float rim = 0;  // 0..1: a soft light along the silhouette and light wrapped round (skin, cloth)
  // Above 0: a see-through force field, thickest near the ground, with bright bands rising at
  // this speed (metres a second of game time) over a shimmering grid (the zone's wall).
  float flow = 0;

  bool blends() const { return transparent || color.a < 1; }
};

}  // namespace zf
