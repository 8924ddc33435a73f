#pragma once
// Where a widget lies: its rect in its own layout units (y up) and the map from those units to
// screen pixels. Computed from the canvas down, one parent at a time.
#include "core/math/Types.h"
#include "core/render/Rect.h"

namespace zf {

class Canvas;
class SceneObject;
class UIRect;

struct Placement {
  Vec2 min{0, 0};            // lower-left corner, layout units
  Vec2 size{0, 0};           // layout units
  Vec2 origin{0, 0};         // pixel position (y up from the screen bottom) of the layout origin
  Vec2 scale{1, 1};          // pixels per layout unit
  float screenHeight = 720;  // pixels, of the screen the widget is on (y flips about it)

  // On the screen: pixels, top-left origin, y down.
  Rect screenRect() const;
  // Pixels per layout unit, one number (the smaller axis) for sizes like fonts.
  float pixelScale() const;
};

// The whole canvas (the whole screen).
Placement placeCanvas(const Canvas& canvas);
// A child inside its parent's placement. A null rect covers the parent's rect unscaled.
Placement placeChild(const Placement& parent, const UIRect* rect, Vec2 localScale);
// Through the parents up to the outermost canvas; without a canvas above, the screen at scale 1.
Placement placementOf(const SceneObject& object);

}  // namespace zf
