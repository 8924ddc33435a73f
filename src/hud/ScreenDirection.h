#pragma once
// Where a point of the world lies as seen from above along a view: the angle in degrees from the
// view's forward, clockwise seen from above (0 ahead, 90 to the right, ±180 behind), and the
// eight-way picture that points that way (0 up the screen, 2 right, 4 down, 6 left).
#include "core/math/Types.h"

namespace zf::hud {

// 0 when the point lies straight above or below the viewer, or the view looks straight down.
float bearing(Vec3 viewPosition, Vec3 viewForward, Vec3 point);

// The eighth of a turn nearest an angle (degrees, any range): 0 to 7.
int eighth(float degrees);

// The point at `radius` from a centre toward a bearing, in canvas units with y up.
Vec2 onCircle(float degrees, float radius);

}  // namespace zf::hud
