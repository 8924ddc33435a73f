// Placing a label's styled runs in its rect.
#include <gtest/gtest.h>

#include "platform/desktop/TextLayout.h"

namespace zf {
namespace {

// Every byte half the font size wide.
float measure(std::string_view text, float size) {
  return static_cast<float>(text.size()) * size * 0.5f;
}

TEST(TextLayoutTest, LinesArePlacedAsTheAlignmentSays) {
  const Rect rect{100, 50, 200, 100};
  const std::vector<TextRun> runs = {{"abcd", {}, false}};  // 40 x 20 at size 20
  struct Case {
    TextAnchor anchor;
    Vec2 at;
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, {100, 50}},    {TextAnchor::UpperCenter, {180, 50}},
      {TextAnchor::UpperRight, {260, 50}},   {TextAnchor::MiddleLeft, {100, 90}},
      {TextAnchor::MiddleCenter, {180, 90}}, {TextAnchor::MiddleRight, {260, 90}},
      {TextAnchor::LowerLeft, {100, 130}},   {TextAnchor::LowerCenter, {180, 130}},
      {TextAnchor::LowerRight, {260, 130}},
  };
  for (const Case& c : cases) {
    const auto placed = layoutText(runs, 20, c.anchor, rect, measure);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].position, c.at) << static_cast<int>(c.anchor);
    EXPECT_EQ(placed[0].width, 40);
  }
}

TEST(TextLayoutTest, RunsFollowEachOtherAndNewlinesStartLines) {
  const Color red{1, 0, 0, 1}, white{};
  const std::vector<TextRun> runs = {
      {"ab", white, false}, {"cd\nef", red, true}, {"\ng", white, false}};
  const auto placed = layoutText(runs, 10, TextAnchor::UpperCenter, {0, 0, 100, 100}, measure);
  ASSERT_EQ(placed.size(), 4u);
  // Line 1 "abcd" is 20 wide, centred at 40; "ab" then "cd" after it.
  EXPECT_EQ(placed[0].text, "ab");
  EXPECT_EQ(placed[0].position, Vec2(40, 0));
  EXPECT_EQ(placed[1].text, "cd");
  EXPECT_EQ(placed[1].position, Vec2(50, 0));
  EXPECT_TRUE(placed[1].bold);
  EXPECT_EQ(placed[1].color, red);
  // Line 2 "ef" keeps the red bold style; line 3 "g".
  EXPECT_EQ(placed[2].text, "ef");
  EXPECT_EQ(placed[2].position, Vec2(45, 10));
  EXPECT_EQ(placed[2].color, red);
  EXPECT_EQ(placed[3].text, "g");
  EXPECT_EQ(placed[3].position, Vec2(47.5f, 20));
}

}  // namespace
}  // namespace zf
