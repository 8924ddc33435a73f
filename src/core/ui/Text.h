#pragma once
// A text label. With `richText` on (the default) the text's markup (<b>, <color=...>, see
// core/ui/Markup.h) is drawn as styled runs; lines break at "\n". Texts do not catch touches
// unless made raycast targets, so labels over controls never block them.
//
// A text with a `key` shows that row of the text table (core/scene/TextTable.h) in the stored
// language: from its creation, and at translate(). Code that sets `text` itself wins: only a
// text still showing one of the key's texts is replaced.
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
  std::string key;    // row of content/texts.json; empty: `text` as it is
  int fontSize = 14;  // canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;

  // The styled runs to draw, in order.
  std::vector<TextRun> runs() const;
  // The key's text in the language stored now, unless code has set another text.
  void translate();

  void onCreate() override { translate(); }
};

}  // namespace zf
