#pragma once
// Stacks the active children that have a UIRect from the top down, `spacing` apart, inside
// `padding`: each child is anchored at the top with its own height (sizeDelta.y times its
// scale) and, with controlChildWidth, stretched to the width between the side paddings.
// Inactive children take no room. With fitHeight the object's own height follows the stack, so
// a scroll view's content grows with its entries.
//
// The widget tree applies it before every listing and hit test; apply() does it at once.
#include "core/object/Reflection.h"

namespace zf {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;

  static void reflect(RecordFields<Padding>& r) {
    r.field("left", &Padding::left)
        .field("right", &Padding::right)
        .field("top", &Padding::top)
        .field("bottom", &Padding::bottom);
  }
};

class VerticalLayout : public Behaviour {
  ZF_COMPONENT(VerticalLayout, Behaviour)
 public:
  float spacing = 0;
  Padding padding;
  bool controlChildWidth = true;
  bool fitHeight = true;

  void apply();
  // The height of the stack with padding, canvas units.
  float stackHeight() const;
};

}  // namespace zf
