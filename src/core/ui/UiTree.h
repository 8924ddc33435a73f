#pragma once
// Walking the widget tree, for drawing and for touches.
//
// collectElements lists, for a canvas, every active object below it that draws or takes touches,
// with its screen rect, parents before children and children in order: the drawing order (later
// entries are drawn over earlier ones). Before listing it applies the stackers, the scroll
// positions and the slider visuals, so the rects are those of this moment. Entries hold raw
// pointers: use them at once, never across frames.
//
// hitTest finds what a touch at a screen point reaches: the top-most element there that is a
// raycast target (an image or text with raycastTarget, or a control), then the nearest control
// on it or above it. A control that is not interactable swallows the touch. Scroll views clip
// their content: nothing outside the viewport is hit.
#include <vector>

#include "core/math/Types.h"
#include "core/render/Rect.h"

namespace zf {

class Canvas;
class Image;
class ScrollRect;
class SceneObject;
class Selectable;
class Text;
class World;

struct UiElement {
  SceneObject* object = nullptr;
  Rect rect;               // screen pixels, top-left origin
  Rect clip;               // screen pixels: only this part shows and takes touches
  float scale = 1;         // pixels per canvas unit here (font sizes)
  Image* image = nullptr;  // enabled ones only
  Text* text = nullptr;
  Selectable* control = nullptr;
  ScrollRect* scroll = nullptr;
  // The nearest control on this object or above it in the canvas: its state (pressed, not
  // interactable) shows on its labels and pictures too.
  Selectable* owner = nullptr;
};

struct UiHit {
  SceneObject* object = nullptr;  // the raycast target touched
  Selectable* control = nullptr;  // the interactable control that takes the touch, if any
  ScrollRect* scroll = nullptr;   // the scroll view around it, if any
};

// Active, enabled root canvases in drawing order (sortingOrder, then hierarchy order).
std::vector<Canvas*> rootCanvases(const World& world);
// Applies stackers (innermost first), scroll positions and slider visuals below the canvas.
void layoutCanvas(Canvas& canvas);
std::vector<UiElement> collectElements(Canvas& canvas);
// Every root canvas, in drawing order.
std::vector<UiElement> collectElements(const World& world);

UiHit hitTest(const std::vector<UiElement>& elements, Vec2 point);
UiHit hitTest(const World& world, Vec2 point);

}  // namespace zf
