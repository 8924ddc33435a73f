#pragma once
// The on-screen texts, by key, in every language: content/texts.json.
//
//   {"languages": ["Original", "English"],
//    "texts": {"zone.shrink.wait": ["区域收缩： \n<b><color=red>{0}</color></b>", "..."], ...}}
//
// Column 0 is the game's own text; the stored preference "Language" picks the column shown
// (absent, or no such column: 0). A new language is one more entry in "languages" and one more
// column in every row. `{0}`, `{1}`... in a text stand for the values the caller fills in.
// A program built from this tree carries the table of its content folder (builtIn), for runs
// without a content folder; a content folder with its own texts.json replaces it.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflect/JsonReader.h"

namespace zf {

class PreferenceStore;

inline constexpr const char* kLanguageKey = "Language";

class TextTable {
 public:
  // Throws LoadError with the file, the key and the reason: a row whose column count is not the
  // number of languages, a cell that is not text, unknown keys at the top.
  static TextTable parse(const Json& document, const std::string& file);
  // <root>/texts.json; the built-in table when the folder has none.
  static TextTable read(const std::string& contentRoot);
  // The table of this source tree's content folder, as built into the program.
  static const TextTable& builtIn();

  const std::vector<std::string>& languages() const { return m_languages; }
  // Every key, sorted.
  std::vector<std::string> keys() const;
  // Null when the table has no such key, or no such column.
  const std::string* find(std::string_view key, int language) const;
  // The key's text in `language`; column 0 when that cell is empty or missing; the key itself
  // when the table has no such key (visible on screen, so a missing row gets noticed).
  std::string text(std::string_view key, int language) const;
  std::string text(std::string_view key, int language,
                   std::initializer_list<std::string> values) const;
  // True when `shown` is the key's text in some language (so it was not set by code since).
  bool isTextOf(std::string_view key, const std::string& shown) const;

  // The column the store asks for: "Language" when it names one, else 0.
  int languageIn(const PreferenceStore* prefs) const;

  // `{i}` replaced by values[i]; a `{i}` with no value and other braces are left as they are.
  static std::string fill(const std::string& pattern, std::initializer_list<std::string> values);

 private:
  std::vector<std::string> m_languages;
  std::map<std::string, std::vector<std::string>, std::less<>> m_rows;
};

}  // namespace zf
