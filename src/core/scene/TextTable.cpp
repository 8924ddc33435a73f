/*
 * Turns the JSON text table into rows with one cell per language and answers lookups by key and
 * column. read and builtIn both go through parse, which refuses a row of the wrong length, so a
 * lookup has only the key and the column number to check. text falls back from the asked column to
 * column 0 and then to the key, and its overload with values passes the result through fill.
 */
#include "core/scene/TextTable.h"

#include <filesystem>

#include "core/scene/LoadError.h"
#include "core/services/PreferenceStore.h"

namespace zf {

// Generated at configure time from content/texts.json (cmake/texts.cmake).
const char* builtInTextsJson();

TextTable TextTable::parse(const Json& document, const std::string& file) {
  try {
    const JsonObject j(document, file, "");
    j.only({"languages", "texts"});
    TextTable t;
    for (const Json& name : j.list("languages"))
      t.m_languages.push_back(j.as<std::string>(name, "languages"));
    if (t.m_languages.empty()) j.fail("languages", "missing: the names of the columns");
    const JsonObject texts = j.child("texts");
    for (auto it = texts.json().begin(); it != texts.json().end(); ++it) {
      // Equal lengths let a column valid for m_languages index every row; with two languages, a
      // row of three cells is refused.
      if (!it.value().is_array() || it.value().size() != t.m_languages.size())
        texts.fail(it.key(), "expected a list of " + std::to_string(t.m_languages.size()) +
                                 " texts, one per language");
      std::vector<std::string> row;
      for (const Json& cell : it.value())
        row.push_back(texts.as<std::string>(cell, it.key()));
      t.m_rows.emplace(it.key(), std::move(row));
    }
    return t;
  } catch (const JsonError& e) {
    throw LoadError(e.what());
  }
}

TextTable TextTable::read(const std::string& contentRoot) {
  const std::filesystem::path file = std::filesystem::path(contentRoot) / "texts.json";
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link goes on to readJson instead of
  // passing for a missing file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return builtIn();
  try {
    return parse(readJson(file.string()), file.string());
  } catch (const JsonError& e) {
    // readJson runs outside the try block in parse, so its JsonError has to be converted here.
    throw LoadError(e.what());
  }
}

const TextTable& TextTable::builtIn() {
  static const TextTable table = parse(parseJson(builtInTextsJson(), "texts.json"), "texts.json");
  return table;
}

std::vector<std::string> TextTable::keys() const {
  std::vector<std::string> out;
  for (const auto& [key, row] : m_rows)
    out.push_back(key);
  return out;
}

const std::string* TextTable::find(std::string_view key, int language) const {
  auto it = m_rows.find(key);
  if (it == m_rows.end() || language < 0 || language >= static_cast<int>(it->second.size()))
    return nullptr;
  return &it->second[static_cast<std::size_t>(language)];
}

std::string TextTable::text(std::string_view key, int language) const {
  // An empty cell counts as untranslated and falls through to column 0, whose own text is returned
  // even when empty.
  if (const std::string* s = find(key, language); s && !s->empty()) return *s;
  if (const std::string* s = find(key, 0)) return *s;
  return std::string(key);
}

std::string TextTable::text(std::string_view key, int language,
                            std::initializer_list<std::string> values) const {
  return fill(text(key, language), values);
}

bool TextTable::isTextOf(std::string_view key, const std::string& shown) const {
  auto it = m_rows.find(key);
  if (it == m_rows.end()) return false;
  for (const std::string& s : it->second)
    if (s == shown) return true;
  return false;
}

int TextTable::languageIn(const PreferenceStore* prefs) const {
  const int n = prefs ? prefs->getInt(kLanguageKey) : 0;
  // With two languages only a stored 1 is kept; 2 or -1 gives column 0.
  return n > 0 && n < static_cast<int>(m_languages.size()) ? n : 0;
}

std::string TextTable::fill(const std::string& pattern, std::initializer_list<std::string> values) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size();) {
    const std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
    // Accepts one or two characters between the braces, which also keeps stoul within range:
    // "{12}" has close - i == 3, while "{}" and "{123}" stay as text.
    if (close != std::string::npos && close > i + 1 && close - i <= 3) {
      const std::string digits = pattern.substr(i + 1, close - i - 1);
      if (digits.find_first_not_of("0123456789") == std::string::npos) {
        const std::size_t n = std::stoul(digits);
        if (n < values.size()) {
          out += *(values.begin() + n);
          // Jumping past the brace means inserted text is not scanned again, so a value that
          // itself reads "{1}" appears as it is.
          i = close + 1;
          continue;
        }
      }
    }
    // Only one character is copied before trying again, so "{{0}" with the value "a" becomes "{a".
    out += pattern[i++];
  }
  return out;
}

}  // namespace zf
