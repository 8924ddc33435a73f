#pragma once
// A text label. With `richText` on (the default) the text's markup (<b>, <color=...>, see
// core/ui/Markup.h) is drawn as styled runs; lines break at "\n". Texts do not catch touches
// unless made raycast targets, so labels over controls never block them.
#include <string>
#include <vector>

#include "core/ui/Graphic.h"
#include "core/ui/Markup.h"

namespace zf {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
  ZF_COMPONENT(Text, Graphic)
 public:
  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 14;  // canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;

  // The styled runs to draw, in order.
  std::vector<TextRun> runs() const;
};

}  // namespace zf
