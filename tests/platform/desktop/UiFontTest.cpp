// The UI font gains the characters the UI shows, Chinese ones included.
#include <gtest/gtest.h>

#include <imgui.h>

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

TEST_F(UiFontTest, WithoutAFontFileTheBuiltInFontStandsIn) {
  UiFont font("/nonexistent/font.ttf");
  EXPECT_TRUE(font.file().empty());
  EXPECT_TRUE(font.hasGlyph('A'));
  EXPECT_NE(font.fontFor(14), nullptr);
}

}  // namespace
}  // namespace zf
