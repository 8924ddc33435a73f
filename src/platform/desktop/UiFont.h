#pragma once
// The UI's font: Dear ImGui fonts rasterised from a system font file with Chinese glyphs (UI texts
// are partly Chinese), at a small and a large size. Rasterising every CJK glyph would take seconds
// and a huge atlas, so the atlas holds Latin, punctuation and the characters the UI has shown
// so far; a text with new characters asks for a rebuild, done between ImGui frames (the atlas is
// locked during one), so new characters show from the next frame on.
//
// Needs an ImGui context; uploading the atlas is the caller's (the GL backend's font texture).
#include <imgui.h>

#include <set>
#include <string>
#include <string_view>

namespace zf {

class UiFont {
 public:
  static constexpr float kSmallSize = 18;
  static constexpr float kLargeSize = 40;

  // Empty `file`: the first of the known system fonts found (ZF_FONT in the environment first).
  // Without any, ImGui's built-in font (Latin only) stands in and a warning is logged.
  explicit UiFont(std::string file = {});

  // Notes the characters of a UTF-8 text; new ones make needsRebuild() true.
  void want(std::string_view utf8);
  bool needsRebuild() const { return m_dirty; }
  // Rebuilds the ImGui atlas with every character asked for. Not during an ImGui frame.
  void rebuild();

  // The font drawing best at a pixel size.
  ImFont* fontFor(float pixelSize) const;
  bool hasGlyph(unsigned codepoint) const;
  const std::string& file() const { return m_file; }

  // The system font files tried, in order.
  static std::string findFontFile();

 private:
  std::string m_file;
  std::set<ImWchar> m_wanted;
  ImVector<ImWchar> m_ranges;  // must outlive the atlas build
  ImFont* m_small = nullptr;
  ImFont* m_large = nullptr;
  bool m_dirty = true;
};

}  // namespace zf
