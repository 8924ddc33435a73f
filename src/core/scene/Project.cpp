/*
 * Reads project.json into a Project and answers lookups on it. The helper read refuses an unusable
 * build list or layer key before any scene is opened, and load turns the JSON reader's errors into
 * LoadErrors. The lookups search the stored lists in order. The two path methods make a file path
 * under root from a scene or template name, once the name has passed isFileName.
 */
#include "core/scene/Project.h"

#include <filesystem>

#include "core/reflect/JsonReader.h"
#include "core/scene/LoadError.h"

namespace zf {

Project Project::builtIn() {
  Project d;
  d.layers[0] = "Default";
  d.layers[2] = "Ignore Raycast";
  d.qualityLevels = {"Low", "Medium", "High"};
  return d;
}

namespace {

// A scene's or a template's name is a file name inside its folder: no separators, no leading
// dot (so no "..", no hidden file), no absolute path.
bool isFileName(const std::string& n) {
  if (n.empty() || n.size() > 128 || n[0] == '.') return false;
  // The length 3 is given because the string would otherwise end at its \0, and a name holding a
  // NUL would pass.
  return n.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string inFolder(const std::string& root, const char* folder, const std::string& name,
                     const char* what) {
  if (!isFileName(name)) {
    throw LoadError(std::string(what) + " \"" + name.substr(0, 128) + "\" is not a file name in " +
                    folder + "/");
  }
  // The check above must come first: joining an absolute path with / would drop root and folder.
  return (std::filesystem::path(root) / folder / (name + ".json")).string();
}

std::vector<std::string> stringList(const JsonObject& j, const char* key) {
  std::vector<std::string> out;
  for (const Json& e : j.list(key))
    out.push_back(j.as<std::string>(e, key));
  return out;
}

Project read(const std::string& contentRoot, const std::string& file) {
  Project p;
  p.root = contentRoot;
  const Json doc = readJson(file);
  const JsonObject j(doc, file, "");
  j.only({"build", "layers", "tags", "quality", "navigation", "settings"});
  // Without a build list there is no start scene; say so here rather than at the first load.
  if (!j.has("build")) j.fail("build", "missing: the list of scenes");
  p.buildList = stringList(j, "build");
  if (p.buildList.empty()) j.fail("build", "empty: the list of scenes");
  for (const std::string& name : p.buildList)
    if (!isFileName(name))
      j.fail("build", "\"" + name.substr(0, 128) + "\" is not a file name in scenes/");
  p.tags = stringList(j, "tags");
  p.qualityLevels = stringList(j, "quality");
  // An empty list falls back to the levels builtIn has, so a loaded project has at least one.
  if (p.qualityLevels.empty()) p.qualityLevels = {"Low", "Medium", "High"};
  // Set before the file's layers are read, so that an entry for "0" replaces it.
  p.layers[0] = "Default";
  if (j.has("layers")) {
    const JsonObject layers = j.child("layers");
    for (auto it = layers.json().begin(); it != layers.json().end(); ++it) {
      int index = -1;
      try {
        std::size_t used = 0;
        index = std::stoi(it.key(), &used);
        // stoi stops at the first character it cannot use: "10" uses 2 of 2 characters and gives
        // 10, "1x" uses 1 of 2 and is refused.
        if (used != it.key().size()) index = -1;
      } catch (const std::exception&) {
        index = -1;
      }
      if (index < 0 || index > 31) layers.fail(it.key(), "not a layer index 0..31");
      p.layers[static_cast<std::size_t>(index)] = layers.as<std::string>(it.value(), it.key());
    }
  }
  if (j.has("navigation")) p.navigation = j.child("navigation").json();
  if (j.has("settings")) p.settings = j.child("settings").json();
  p.texts = TextTable::read(contentRoot);
  return p;
}
}  // namespace

Project Project::load(const std::string& contentRoot) {
  const std::string file = (std::filesystem::path(contentRoot) / "project.json").string();
  try {
    return read(contentRoot, file);
  } catch (const JsonError& e) {
    throw LoadError(e.what());
  }
}

// A name listed twice gives its first index.
int Project::buildIndexOf(const std::string& sceneName) const {
  for (std::size_t i = 0; i < buildList.size(); ++i)
    if (buildList[i] == sceneName) return static_cast<int>(i);
  return -1;
}

// Layers without a name are empty strings in the array, so an empty name is turned away rather
// than matched to the first of them.
int Project::layerNamed(const std::string& name) const {
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (!name.empty() && layers[i] == name) return static_cast<int>(i);
  return -1;
}

bool Project::hasTag(const std::string& tag) const {
  // These three tags hold without being listed in project.json.
  if (tag == "Untagged" || tag == "MainCamera" || tag == "Player") return true;
  for (const auto& t : tags)
    if (t == tag) return true;
  return false;
}

std::string Project::setting(const std::string& key) const {
  const Json& all = settings;
  auto it = all.find(key);
  if (it == all.end()) return {};
  // A value that is no string comes back as its JSON text: 5 as "5", true as "true".
  return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string Project::scenePath(const std::string& sceneName) const {
  return inFolder(root, "scenes", sceneName, "scene");
}

std::string Project::templatePath(const std::string& templateName) const {
  return inFolder(root, "templates", templateName, "template");
}

}  // namespace zf
