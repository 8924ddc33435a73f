/*
 * Pins down how console text becomes commands and words, with tables of input and expected result.
 * splitCommands cuts text at separators and newlines, leaving quotes and backslashes in place;
 * splitWords then resolves them within one command and throws std::invalid_argument when a quote
 * or bracket stays open.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/Console.h"
#include "app/Options.h"

namespace zf {
namespace {

TEST(ConsoleWordsTest, QuotesGroupWordsAndBackslashEscapesThem) {
  struct Case {
    const char* line;
    std::vector<Word> words;
  };
  // The flag is true once any part of a word was quoted, which tells "12" from 12 and lets ""
  // count as a word. An escaped quote outside quotes does not set it, and a backslash before an
  // ordinary character stays, as in e\f.
  const Case cases[] = {
      {"  get\t/A.name  ", {{"get"}, {"/A.name"}}},
      {R"(get "/Main Camera#ThirdPersonOrbitCam.angleH")",
       {{"get"}, {"/Main Camera#ThirdPersonOrbitCam.angleH", true}}},
      {R"(axis "Mouse X" 1)", {{"axis"}, {"Mouse X", true}, {"1"}}},
      // Quotes may sit inside a word; the parts join.
      {R"(get /"Main Camera"/Child.name)", {{"get"}, {"/Main Camera/Child.name", true}}},
      {R"(set /A#T.text "")", {{"set"}, {"/A#T.text"}, {"", true}}},
      {R"(set /A#T.text "12")", {{"set"}, {"/A#T.text"}, {"12", true}}},
      {R"(x "say \"hi\"" a\"b c\\d e\f)",
       {{"x"}, {R"(say "hi")", true}, {R"(a"b)"}, {R"(c\d)"}, {R"(e\f)"}}},
      {R"(x "back\\" y)", {{"x"}, {R"(back\)", true}, {"y"}}},
      // JSON stays as written, spaces and strings included.
      {R"(set /A.position [1, 2, 3])", {{"set"}, {"/A.position"}, {"[1, 2, 3]"}}},
      {R"(call /A#T.f {"k": "a ] b", "l": [1, {"m": "\"}"}]} z)",
       {{"call"}, {"/A#T.f"}, {R"({"k": "a ] b", "l": [1, {"m": "\"}"}]})"}, {"z"}}},
      // A bracket inside a word is an ordinary character.
      {"find Enemy[2] x", {{"find"}, {"Enemy[2]"}, {"x"}}},
      {"", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(splitWords(c.line), c.words) << c.line;

  // In the second case the closing quote is escaped; in the last, the brace sits inside a JSON
  // string and closes nothing.
  for (const char* bad :
       {R"(axis "Mouse X 1)", R"(x "a\")", R"(set /A.position [1, 2)", R"(x {"a": "}")"}) {
    try {
      splitWords(bad);
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("unterminated quote: ") ||
                  std::string(e.what()).starts_with("unclosed bracket: "))
          << e.what();
    }
  }
}

TEST(ConsoleWordsTest, CommandsSplitOutsideQuotesOnly) {
  EXPECT_EQ(splitCommands(R"(a "x; y"; b \"; c; # note)", ';'),
            (std::vector<std::string>{R"(a "x; y")", R"(b \")", "c"}));
  // A newline ends the command even inside an open quote, so one missing quote cannot swallow the
  // following lines; the semicolon before it still counts as quoted.
  EXPECT_EQ(splitCommands("a \"x;\n b", ';'), (std::vector<std::string>{"a \"x;", "b"}));
}

}  // namespace
}  // namespace zf
