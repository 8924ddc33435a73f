#pragma once
// The UI's font: Dear ImGui fonts rasterised from a system font file with Chinese glyphs (UI texts
// are partly Chinese), at a few sizes, so text of any size is drawn from a font at least as
// large (shrunk glyphs stay crisp, enlarged ones blur). Rasterising every CJK glyph would take
// seconds and a huge atlas, so the atlas holds Latin, punctuation and the characters the UI has
// shown so far; a text with new characters asks for a rebuild, done between ImGui frames (the atlas
// is locked during one), so new characters show from the next frame on.
//
// The font file is mapped once and every size is rasterised from that one copy. Needs an ImGui
// context; uploading the atlas is the caller's (FontTexture).
#include <imgui.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/MappedFile.h"

namespace zf {

class UiFont {
 public:
  // The pixel sizes rasterised, smallest first.
  static constexpr float kSizes[] = {16, 24, 36, 56};

  // Empty `file`: the first of the known system fonts found (ZF_FONT in the environment first).
  // Without any, ImGui's built-in font (Latin only) stands in and a warning is logged.
  explicit UiFont(std::string file = {});

  // Notes the characters of a UTF-8 text; new ones make needsRebuild() true.
  void want(std::string_view utf8);
  bool needsRebuild() const { return m_dirty; }
  // Rebuilds the ImGui atlas with every character asked for. Not during an ImGui frame.
  void rebuild();

  // The font drawing best at a pixel size: the smallest one about as large, else the largest.
  ImFont* fontFor(float pixelSize) const;
  bool hasGlyph(unsigned codepoint) const;
  const std::string& file() const { return m_file; }

  // The system font files tried, in order.
  static std::string findFontFile();

 private:
  std::string m_file;
  MappedFile m_data;  // the file's bytes, shared by every size (the atlas does not own them)
  std::set<ImWchar> m_wanted;
  ImVector<ImWchar> m_ranges;    // must outlive the atlas build
  std::vector<ImFont*> m_fonts;  // one per size, or the built-in one alone
  bool m_dirty = true;
};

}  // namespace zf
