#pragma once
// content/project.json: the build list, layer names, tags, quality levels, navigation bake
// settings and the build settings (ad unit identifiers, host app identifier, IP-lookup address),
// and beside it texts.json, the on-screen texts (core/scene/TextTable.h).
//
//   {"build": ["Menu", "1", ..., "10", "Home", "Startup"],
//    "layers": {"0": "Default", "2": "Ignore Raycast", "10": "Ignore Shot"},
//    "tags": ["Player", "Enemy", ...], "quality": ["Low", "Medium", "High"],
//    "navigation": {...}, "settings": {"adUnitRewarded": "...", ...}}
#include <array>
#include <string>
#include <vector>

#include "core/reflect/JsonAccess.h"
#include "core/scene/TextTable.h"

namespace zf {

struct Project {
  std::string root;  // the content folder
  std::vector<std::string> buildList;
  std::array<std::string, 32> layers;
  std::vector<std::string> tags;
  std::vector<std::string> qualityLevels;
  JsonValue navigation = JsonValue::object();
  JsonValue settings = JsonValue::object();
  TextTable texts = TextTable::builtIn();  // texts.json of the folder (core/scene/TextTable.h)

  // Throws LoadError (one line naming the file and the entry) when the file is unusable.
  static Project load(const std::string& contentRoot);
  // No content: the built-in layer names and quality levels, an empty build list.
  static Project builtIn();

  int buildIndexOf(const std::string& sceneName) const;  // -1 when not in the list
  int layerNamed(const std::string& name) const;         // -1 when no layer has the name
  bool hasTag(const std::string& tag) const;
  // A build setting as text ("" when absent).
  std::string setting(const std::string& key) const;
  // <root>/scenes/NAME.json; a name that is not a plain file name (a separator, a leading dot)
  // throws LoadError, so that nothing outside the folder is read.
  std::string scenePath(const std::string& sceneName) const;
  std::string templatePath(const std::string& templateName) const;
};

}  // namespace zf
