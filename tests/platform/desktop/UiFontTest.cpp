// The UI font gains the characters the UI shows, Chinese ones included.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/reflect/FieldTraits.h"
#include "platform/desktop/UiFont.h"

namespace zf {
namespace {

class UiFontTest : public ::testing::Test {
 protected:
  UiFontTest() { ImGui::CreateContext(); }
  ~UiFontTest() override { ImGui::DestroyContext(); }
};

TEST_F(UiFontTest, NewCharactersAreRasterisedAtTheNextRebuild) {
  ASSERT_FALSE(UiFont::findFontFile().empty())
      << "no font with Chinese glyphs: tools/deps.sh installs fonts-wqy-microhei";
  UiFont font;
  EXPECT_FALSE(font.needsRebuild());
  EXPECT_TRUE(font.hasGlyph('A'));
  EXPECT_FALSE(font.hasGlyph(0x6D4B));  // 测
  font.want("Zonefall <b>测试</b>");
  EXPECT_TRUE(font.needsRebuild());
  font.rebuild();
  EXPECT_FALSE(font.needsRebuild());
  EXPECT_TRUE(font.hasGlyph(0x6D4B));
  EXPECT_TRUE(font.hasGlyph(0x8BD5));  // 试
  // Known characters, Latin ones and broken bytes ask for nothing.
  font.want("测试 abc \xff\xfe");
  EXPECT_FALSE(font.needsRebuild());
  // Two sizes: small text and large titles each get a font of their own.
  EXPECT_NE(font.fontFor(14), font.fontFor(48));
}

// The file's bytes are held once: ImGui copies a font it does not own for every size, which cost
// 5 MB a size with a CJK font.
TEST_F(UiFontTest, EverySizeIsRasterisedFromTheOneCopyOfTheFile) {
  ASSERT_FALSE(UiFont::findFontFile().empty());
  UiFont font;
  font.want("测试");
  for (int build = 0; build < 2; ++build, font.rebuild()) {
    const ImVector<ImFontConfig>& configs = ImGui::GetIO().Fonts->ConfigData;
    ASSERT_EQ(configs.Size, static_cast<int>(std::size(UiFont::kSizes)));
    for (const ImFontConfig& c : configs) {
      EXPECT_EQ(c.FontData, configs[0].FontData);
      EXPECT_FALSE(c.FontDataOwnedByAtlas);
      EXPECT_EQ(static_cast<std::uintmax_t>(c.FontDataSize),
                std::filesystem::file_size(font.file()));
    }
  }
}

// Every string of the content (labels, hints, names).
void collectStrings(const Json& j, std::vector<std::string>& out) {
  if (j.is_string())
    out.push_back(j.get<std::string>());
  else if (j.is_structured())
    for (const Json& e : j)
      collectStrings(e, out);
}

// The code points beyond Latin-1 of UTF-8 text.
void collectCodepoints(const std::string& s, std::set<unsigned>& out) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    unsigned cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    if (cp >= 0x100) out.insert(cp);
    i += n;
  }
}

TEST_F(UiFontTest, EveryCharacterOfTheContentsTextsHasAGlyph) {
  std::vector<std::string> texts;
  for (const char* folder : {"scenes", "templates"})
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(ZF_CONTENT) / folder)) {
      std::ifstream in(e.path());
      collectStrings(Json::parse(in), texts);
    }
  std::set<unsigned> codepoints;
  UiFont font;
  for (const std::string& t : texts) {
    collectCodepoints(t, codepoints);
    font.want(t);  // as the painter does for every text it draws
  }
  ASSERT_GT(codepoints.size(), 50u) << "the content's Chinese texts";
  font.rebuild();
  std::string missing;
  for (unsigned cp : codepoints)
    if (!font.hasGlyph(cp)) {
      char name[16];
      std::snprintf(name, sizeof name, " U+%04X", cp);
      missing += name;
    }
  EXPECT_TRUE(missing.empty()) << "drawn as boxes:" << missing;
}

TEST_F(UiFontTest, WithoutAFontFileTheBuiltInFontStandsIn) {
  UiFont font("/nonexistent/font.ttf");
  EXPECT_TRUE(font.file().empty());
  EXPECT_TRUE(font.hasGlyph('A'));
  EXPECT_NE(font.fontFor(14), nullptr);
}

}  // namespace
}  // namespace zf
