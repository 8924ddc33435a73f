// The on-screen texts' table, content/texts.json, against what the game shows: every row has a
// text in every language, every text a scene or template shows has its row (with the same text
// in the first column, so the first language shows what it always did), every key the code names
// is a row, and on the screens of the lobby and a match each text shown is a row's text in the
// stored language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ContentLevel.h"
#include "core/ui/Text.h"

namespace zf {
namespace {

namespace fs = std::filesystem;

// A text a player reads: letters of any script (non-ASCII bytes) once the markup is gone.
bool readable(const std::string& text) {
  const std::string plain = std::regex_replace(text, std::regex("<[^>]*>"), "");
  for (unsigned char c : plain)
    if (std::isalpha(c) || c >= 0x80) return true;
  return false;
}

std::vector<fs::path> contentFiles() {
  std::vector<fs::path> files;
  for (const char* folder : {"scenes", "templates"})
    for (const auto& e : fs::directory_iterator(fs::path(ZF_CONTENT) / folder))
      if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(TextsContentTest, EveryRowHasATextInEveryLanguage) {
  const Project project = Project::load(ZF_CONTENT);
  const TextTable& t = project.texts;
  ASSERT_EQ(t.languages(), (std::vector<std::string>{"Original", "English"}));
  for (const std::string& key : t.keys())
    for (int language = 0; language < static_cast<int>(t.languages().size()); ++language) {
      const std::string* s = t.find(key, language);
      ASSERT_NE(s, nullptr) << key;
      EXPECT_FALSE(s->empty()) << key << " has no " << t.languages()[language] << " text";
    }
}

TEST(TextsContentTest, TheProgramCarriesTheContentsTable) {
  const Project project = Project::load(ZF_CONTENT);
  const TextTable& built = TextTable::builtIn();
  ASSERT_EQ(built.keys(), project.texts.keys()) << "rebuild after editing texts.json";
  for (const std::string& key : built.keys())
    for (int language = 0; language < 2; ++language)
      EXPECT_EQ(built.text(key, language), project.texts.text(key, language)) << key;
}

// Every Text with words and every hint of the content names its row, whose first column is the
// very text the file holds.
void checkShown(const Json& o, const TextTable& t, const std::string& where,
                std::set<std::string>& used) {
  if (o.is_array()) {
    for (const Json& v : o)
      checkShown(v, t, where, used);
    return;
  }
  if (!o.is_object()) return;
  struct Shown {
    const char* type;
    const char* text;
    const char* key;
  };
  for (const Shown& s :
       {Shown{"Text", "text", "key"}, Shown{"HintManagement", "message", "messageKey"}}) {
    if (o.value("type", "") != s.type) continue;
    const std::string text = o.value(s.text, "");
    if (!readable(text)) continue;
    const std::string key = o.value(s.key, "");
    const std::string* first = t.find(key, 0);
    if (!first) {
      ADD_FAILURE() << where << ": " << s.type << " \"" << text << "\" has no row (key \"" << key
                    << "\")";
      continue;
    }
    EXPECT_EQ(*first, text) << where << ": row " << key;
    used.insert(key);
  }
  for (const auto& [name, v] : o.items())
    checkShown(v, t, where, used);
}

TEST(TextsContentTest, EveryTextTheContentShowsHasItsRow) {
  const Project project = Project::load(ZF_CONTENT);
  std::set<std::string> used;
  for (const fs::path& f : contentFiles()) {
    std::ifstream in(f);
    checkShown(Json::parse(in), project.texts, f.filename().string(), used);
  }
  EXPECT_TRUE(used.count("zonefall") && used.count("hint.course") &&
              used.count("settings.language"))
      << "the walk reached the lobby, the hints and the settings";
}

// The keys the code names: arguments of text(...) and the literals of the rows' dotted groups.
TEST(TextsContentTest, EveryKeyTheCodeNamesIsARow) {
  const Project project = Project::load(ZF_CONTENT);
  std::set<std::string> groups;
  for (const std::string& key : project.texts.keys())
    if (key.find('.') != std::string::npos) groups.insert(key.substr(0, key.find('.')));
  const std::regex call(R"((?:(?:engine\(\)\.|engine\.|\be\.)text|say)\(\s*"([^"]+)\")");
  const std::regex literal(R"("([a-z_]+)\.([a-z_.]+)\")");
  std::set<std::string> named;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(ZF_CONTENT) / ".." / "src")) {
    if (e.path().extension() != ".cpp") continue;
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string code = ss.str();
    for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it)
      named.insert((*it)[1]);
    for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it)
      if (groups.count((*it)[1])) named.insert((*it)[1].str() + "." + (*it)[2].str());
  }
  for (const char* known : {"zone.shrink.wait", "killfeed.eliminated", "host.video.title"})
    EXPECT_TRUE(named.count(known)) << "the scan found " << known;
  for (const std::string& key : named)
    EXPECT_NE(project.texts.find(key, 0), nullptr) << "the code names \"" << key << "\", no row";
}

// Each row's text in `language` as a pattern: the values' places take anything.
std::vector<std::regex> patterns(const TextTable& t, int language) {
  std::vector<std::regex> out;
  const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  for (const std::string& key : t.keys()) {
    std::string p = std::regex_replace(t.text(key, language), special, R"(\$&)");
    p = std::regex_replace(p, std::regex(R"(\\\{[0-9]+\\\})"), R"([\s\S]*)");
    out.emplace_back(p);
  }
  return out;
}

struct Screen {
  int language;
  const char* scene;
};

class TextsOnScreenTest : public ::testing::TestWithParam<Screen> {};

TEST_P(TextsOnScreenTest, EveryTextShownIsARowsTextInTheStoredLanguage) {
  test::ContentLevel level({.physics = true});
  level.headless.prefs.setInt(kLanguageKey, GetParam().language);
  ASSERT_NO_THROW(level.scenes->loadNow(GetParam().scene));
  World& world = level.world;
  for (int i = 0; i < 200; ++i)
    world.tick(1.0 / 60);
  const std::vector<std::regex> rows = patterns(level.project.texts, GetParam().language);
  int checked = 0;
  for (const Text* t : world.findObjectsOfType<Text>(true)) {
    if (!readable(t->text)) continue;
    ++checked;
    bool found = false;
    for (const std::regex& r : rows)
      found = found || std::regex_match(t->text, r);
    EXPECT_TRUE(found) << "\"" << t->text << "\" on " << t->object().name << " is no row's "
                       << level.project.texts.languages()[GetParam().language] << " text";
  }
  EXPECT_GT(checked, 10) << "the screen has its texts";
}

INSTANTIATE_TEST_SUITE_P(Screens, TextsOnScreenTest,
                         ::testing::Values(Screen{0, "Menu"}, Screen{1, "Menu"}, Screen{0, "1"},
                                           Screen{1, "1"}, Screen{1, "Startup"}),
                         [](const auto& info) {
                           return "scene_" + std::string(info.param.scene) + "_language" +
                                  std::to_string(info.param.language);
                         });

}  // namespace
}  // namespace zf
