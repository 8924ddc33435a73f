#include "platform/desktop/UiFont.h"

#include <cstdlib>
#include <filesystem>

#include "core/log/Log.h"

namespace zf {

namespace {
// Latin, general punctuation, CJK punctuation and kana, full-width forms.
const ImWchar kBaseRanges[] = {0x0020, 0x00FF, 0x2000, 0x206F, 0x3000, 0x30FF, 0xFF00, 0xFFEF, 0};

// The next code point of UTF-8 text and its length in bytes; a broken byte counts as one
// character of its own, so a bad text never stops the scan.
unsigned nextCodepoint(const unsigned char* p, const unsigned char* end, int& length) {
  const unsigned c = p[0];
  int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || end - p < n) {
    length = 1;
    return 0xFFFD;
  }
  unsigned cp = n == 1 ? c : c & (0x7F >> n);
  for (int i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) {
      length = 1;
      return 0xFFFD;
    }
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  length = n;
  return cp;
}
}  // namespace

std::string UiFont::findFontFile() {
  if (const char* f = std::getenv("ZF_FONT"); f && *f && std::filesystem::exists(f)) return f;
  for (const char* f : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
                        "/usr/share/fonts/truetype/arphic/uming.ttc",
                        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
    std::error_code ec;
    if (std::filesystem::exists(f, ec)) return f;
  }
  return {};
}

UiFont::UiFont(std::string file) : m_file(file.empty() ? findFontFile() : std::move(file)) {
  std::error_code ec;
  if (!m_file.empty() && !std::filesystem::exists(m_file, ec)) {
    Log::warning("ui: no font file " + m_file + "; Latin letters only");
    m_file.clear();
  } else if (m_file.empty()) {
    Log::warning(
        "ui: no font with Chinese glyphs found (install fonts-wqy-microhei); "
        "Latin letters only");
  }
  if (!m_file.empty()) {
    m_data = MappedFile(m_file);
  }
  rebuild();
}

void UiFont::want(std::string_view utf8) {
  auto p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto end = p + utf8.size();
  while (p < end) {
    int n = 1;
    const unsigned c = nextCodepoint(p, end, n);
    p += n;
    // ImWchar is 16 bits: characters beyond the basic plane cannot be held. Broken bytes
    // (U+FFFD) draw as the font's fallback anyway.
    if (c < 0x100 || c > 0xFFFF || c == 0xFFFD) continue;
    if (m_wanted.insert(static_cast<ImWchar>(c)).second) m_dirty = true;
  }
}

void UiFont::rebuild() {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  m_ranges.clear();
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(kBaseRanges);
  for (ImWchar c : m_wanted)
    builder.AddChar(c);
  builder.BuildRanges(&m_ranges);
  m_fonts.clear();
  if (!m_file.empty()) {
    for (const float size : kSizes) {
      ImFontConfig cfg;
      // Oversampling sharpens small text; large glyphs have pixels enough.
      cfg.OversampleH = size < 30 ? 2 : 1;
      cfg.OversampleV = 1;
      // An atlas told it does not own the bytes copies them, once per size; told it owns them,
      // it keeps the pointer. So it is handed them as its own, then told to leave them alone.
      cfg.FontDataOwnedByAtlas = true;
      ImFont* f = m_data.empty() ? nullptr
                                 // ImGui only reads the bytes, though it takes them writable.
                                 : atlas.AddFontFromMemoryTTF(const_cast<char*>(m_data.data()),
                                                              static_cast<int>(m_data.size()), size,
                                                              &cfg, m_ranges.Data);
      if (f) atlas.ConfigData.back().FontDataOwnedByAtlas = false;
      if (!f) {
        Log::warning("ui: cannot read the font " + m_file + "; Latin letters only");
        atlas.Clear();
        m_file.clear();
        m_data = {};
        m_fonts.clear();
        break;
      }
      m_fonts.push_back(f);
    }
  }
  if (m_fonts.empty()) {
    ImFontConfig cfg;
    cfg.SizePixels = kSizes[1];
    m_fonts.push_back(atlas.AddFontDefault(&cfg));
  }
  atlas.Build();
  ImGui::GetIO().FontDefault = m_fonts.front();
  m_dirty = false;
}

ImFont* UiFont::fontFor(float pixelSize) const {
  for (ImFont* f : m_fonts)
    if (f->FontSize >= pixelSize * 0.9f) return f;
  return m_fonts.back();
}

bool UiFont::hasGlyph(unsigned codepoint) const {
  return codepoint <= 0xFFFF && !m_fonts.empty() &&
         m_fonts.front()->FindGlyphNoFallback(static_cast<ImWchar>(codepoint)) != nullptr;
}

}  // namespace zf
