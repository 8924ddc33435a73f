// Texts that name a row of the text table show it in the stored language from their creation and
// at translate(), unless code has written another text; a slider's value label follows it.
#include <gtest/gtest.h>

#include <string>

#include "core/scene/TextTable.h"
#include "core/ui/Slider.h"
#include "core/ui/SliderValue.h"
#include "core/ui/Text.h"
#include "core/ui/UiFixture.h"

namespace zf::test {
namespace {

class TextKeyTest : public UiFixture {
 protected:
  // The expected wordings come from the same built-in table that the labels use, so rewording the
  // row needs no change here. Index 0 is the original language and index 1 English.
  const TextTable& table = TextTable::builtIn();
  const std::string original = table.text("hint.controls", 0);
  const std::string english = table.text("hint.controls", 1);

  // A label as a scene file makes it: fields first, then it starts.
  Text& label(const std::string& text) {
    SceneObject& o = world.createObject("Label");
    o.setActive(false);
    Text& t = o.addComponent<Text>();
    t.text = text;
    t.key = "hint.controls";
    o.setActive(true);
    return t;
  }
};

TEST_F(TextKeyTest, ALabelShowsItsRowInTheStoredLanguageFromItsStart) {
  ASSERT_NE(original, english);
  struct Case {
    bool stored;
    int language;
    const std::string& shown;
  };
  // Language 9 stands for a stored number with no matching language; the label must then fall back
  // to the original text, just as it does with no stored number.
  const Case cases[] = {
      {false, 0, original}, {true, 0, original}, {true, 1, english}, {true, 9, original}};
  for (const Case& c : cases) {
    if (c.stored)
      headless.prefs.setInt(kLanguageKey, c.language);
    else
      headless.prefs.deleteKey(kLanguageKey);
    EXPECT_EQ(label(original).text, c.shown) << c.language;
  }
}

TEST_F(TextKeyTest, TranslateFollowsTheStoreButKeepsWhatCodeWrote) {
  Text& keyed = label(original);
  Text& written = label(original);
  // The new wording matches neither language of the row, which is how translate() can tell that
  // code has taken the text over, although the key is still set.
  written.text = "3 kills";
  headless.prefs.setInt(kLanguageKey, 1);
  keyed.translate();
  written.translate();
  EXPECT_EQ(keyed.text, english);
  EXPECT_EQ(written.text, "3 kills");
  headless.prefs.setInt(kLanguageKey, 0);
  keyed.translate();
  EXPECT_EQ(keyed.text, original) << "and back";
}

TEST_F(TextKeyTest, ASlidersValueLabelShowsItsValue) {
  SceneObject& o = widget("Volume", {0, 0}, {200, 20});
  Slider& slider = o.addComponent<Slider>();
  SceneObject& shown = widget("Value", {120, 0}, {60, 20});
  Text& text = shown.addComponent<Text>();
  SliderValue& value = shown.addComponent<SliderValue>();
  value.slider = &slider;
  struct Case {
    float scale;
    int decimals;
    const char* suffix;
    float value;
    const char* text;
  };
  // Rounding happens after scaling: 0.004 times 100 is 0.4 and shows as "0%", and 1.996 to two
  // places becomes "2.00". Asking for 9 decimals yields six.
  const Case cases[] = {
      {100, 0, "%", 1, "100%"},   {100, 0, "%", 0.004f, "0%"}, {1, 2, "", 0.6f, "0.60"},
      {1, 2, "", 1.996f, "2.00"}, {1, 2, "", 0, "0.00"},       {1, 9, "", 0.5f, "0.500000"},
  };
  slider.minValue = 0;
  slider.maxValue = 2;
  for (const Case& c : cases) {
    value.scale = c.scale;
    value.decimals = c.decimals;
    value.suffix = c.suffix;
    // The slider is set without a notification, so the label has to pick the value up in the frame
    // itself and not from a change event.
    slider.setValueWithoutNotify(c.value);
    frame();
    EXPECT_EQ(text.text, c.text) << c.value;
  }
  slider.minValue = -1;
  value.scale = 1;
  value.decimals = 1;
  value.suffix = "";
  // Rounded to one place, -0.01 would print as "-0.0"; the sign must go once no digit but zero is
  // left.
  EXPECT_EQ(value.shown(-0.01f), "0.0") << "no minus zero";
}

}  // namespace
}  // namespace zf::test
