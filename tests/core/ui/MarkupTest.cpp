/*
 * Checks how marked-up text is split into runs of one colour and weight. Most cases pair a string
 * with its expected runs and go through check(), which parses from plain white. The last test
 * reaches the same result through Text, whose own colour and font style are the starting point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/Markup.h"
#include "core/ui/Text.h"

namespace zf {

// Lets a failed comparison print runs readably. It sits in the namespace of TextRun, outside the
// unnamed one, so that argument-dependent lookup finds it from inside gtest.
std::ostream& operator<<(std::ostream& os, const TextRun& r) {
  return os << "{\"" << r.text << "\" " << r.color.r << "," << r.color.g << "," << r.color.b << ","
            << r.color.a << (r.bold ? " bold" : "") << "}";
}

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

struct Case {
  const char* text;
  std::vector<TextRun> runs;
};

// The source string is added to the failure message, since the cases of a table share this one
// assertion.
void check(const Case& c) {
  EXPECT_EQ(parseMarkup(c.text, kWhite), c.runs) << c.text;
}

TEST(Markup, ZoneCountdownAndHealthTexts) {
  const Case cases[] = {
      {"区域收缩： \n<b><color=red>12</color></b>",
       {{"区域收缩： \n", kWhite, false}, {"12", kRed, true}}},
      {"<color=red>区域收缩： \n <b>7</b></color>",
       {{"区域收缩： \n ", kRed, false}, {"7", kRed, true}}},
      {"Health: <color=green>100</color>", {{"Health: ", kWhite, false}, {"100", kGreen, false}}},
      {"Health: <color=red>25</color>", {{"Health: ", kWhite, false}, {"25", kRed, false}}},
      {"", {}},
  };
  for (const Case& c : cases)
    check(c);
}

TEST(Markup, TagsNestAndCloseTheInnermostOfTheirKind) {
  // A closing tag ends the innermost open tag of its own kind, even when tags cross: after the
  // first closing b in the third case, y is still red. Neighbouring text of equal style joins into
  // one run, which is why nested bold gives "xy". Tags without text between them give no run.
  const Case cases[] = {
      {"a<color=red>b<color=blue>c</color>d</color>e",
       {{"a", kWhite}, {"b", kRed}, {"c", kBlue}, {"d", kRed}, {"e", kWhite}}},
      {"<b><b>x</b>y</b>z", {{"xy", kWhite, true}, {"z", kWhite}}},
      {"<b><color=red>x</b>y</color>", {{"x", kRed, true}, {"y", kRed}}},
      {"<color=#0000FF>hex</color>", {{"hex", kBlue}}},
      {"<color=#FF000080>half</color>", {{"half", Color{1, 0, 0, 128.0f / 255.0f}}}},
      {"<color=\"red\">quoted</color>", {{"quoted", kRed}}},
      {"<b>open to the end", {{"open to the end", kWhite, true}}},
      {"<b></b>", {}},
  };
  for (const Case& c : cases)
    check(c);
}

TEST(Markup, WhatIsNotAKnownTagIsShownAsWritten) {
  // Tag names are case-sensitive, a colour must be known or well formed (five hex digits are not),
  // and a closing tag needs an open partner. In the doubled bracket case the first one stays as
  // text and the second starts the tag.
  const Case cases[] = {
      {"<i>x</i>", {{"<i>x</i>", kWhite}}},
      {"<size=20>big</size>", {{"<size=20>big</size>", kWhite}}},
      {"<color=nope>x</color>", {{"<color=nope>x</color>", kWhite}}},
      {"<color=#12345>x", {{"<color=#12345>x", kWhite}}},
      {"x</b></color>", {{"x</b></color>", kWhite}}},
      {"1 < 2 and 3 > 2", {{"1 < 2 and 3 > 2", kWhite}}},
      {"a <<b>c", {{"a <", kWhite}, {"c", kWhite, true}}},
      {"tail <b", {{"tail <b", kWhite}}},
      {"<B>upper</B>", {{"<B>upper</B>", kWhite}}},
      {"<>", {{"<>", kWhite}}},
  };
  for (const Case& c : cases)
    check(c);
  // Recognised tags are dropped while the unknown one stays in the text.
  EXPECT_EQ(plainText("<b>HP</b> <color=red>5</color> <i>"), "HP 5 <i>");
}

TEST(Markup, TextUsesItsColourStyleAndRichTextSwitch) {
  Text t;
  t.text = "a<b>b</b>";
  t.color = kGreen;
  EXPECT_EQ(t.runs(), (std::vector<TextRun>{{"a", kGreen}, {"b", kGreen, true}}));
  t.fontStyle = FontStyle::Bold;
  // With a bold base the tag changes nothing, so both letters fall into one run.
  EXPECT_EQ(t.runs(), (std::vector<TextRun>{{"ab", kGreen, true}}));
  // Switching rich text off leaves the tags in the text, but the font style still applies.
  t.richText = false;
  EXPECT_EQ(t.runs(), (std::vector<TextRun>{{"a<b>b</b>", kGreen, true}}));
}

}  // namespace
}  // namespace zf
