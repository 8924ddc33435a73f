#include "core/scene/Project.h"

#include <filesystem>

#include "core/scene/JsonFile.h"
#include "core/scene/LoadError.h"

namespace zf {

namespace {
Project& currentProject() {
  static Project p = [] {
    Project d;
    d.layers[0] = "Default";
    d.layers[2] = "Ignore Raycast";
    d.qualityLevels = {"Low", "Medium", "High"};
    return d;
  }();
  return p;
}

std::vector<std::string> stringList(const Json& j, const std::string& file, const char* key) {
  std::vector<std::string> out;
  if (!j.contains(key)) return out;
  if (!j[key].is_array()) throw LoadError(file + ": " + key + ": expected a list of names");
  for (const auto& e : j[key]) {
    if (!e.is_string()) throw LoadError(file + ": " + key + ": expected names, got " + e.dump());
    out.push_back(e.get<std::string>());
  }
  return out;
}
}  // namespace

Project Project::load(const std::string& contentRoot) {
  Project p;
  p.root = contentRoot;
  const std::string file = (std::filesystem::path(contentRoot) / "project.json").string();
  const Json j = readJsonFile(file);
  if (!j.is_object()) throw LoadError(file + ": expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const auto& k = it.key();
    if (k != "build" && k != "layers" && k != "tags" && k != "quality" && k != "navigation" &&
        k != "settings")
      throw LoadError(file + ": unknown entry \"" + k + "\"");
  }
  p.buildList = stringList(j, file, "build");
  p.tags = stringList(j, file, "tags");
  p.qualityLevels = stringList(j, file, "quality");
  if (p.qualityLevels.empty()) p.qualityLevels = {"Low", "Medium", "High"};
  p.layers[0] = "Default";
  if (j.contains("layers")) {
    if (!j["layers"].is_object())
      throw LoadError(file + ": layers: expected an object of index: name");
    for (auto it = j["layers"].begin(); it != j["layers"].end(); ++it) {
      int index = -1;
      try {
        std::size_t used = 0;
        index = std::stoi(it.key(), &used);
        if (used != it.key().size()) index = -1;
      } catch (const std::exception&) {
        index = -1;
      }
      if (index < 0 || index > 31)
        throw LoadError(file + ": layers: \"" + it.key() + "\" is not 0..31");
      if (!it.value().is_string())
        throw LoadError(file + ": layers: " + it.key() + ": expected a name");
      p.layers[static_cast<std::size_t>(index)] = it.value().get<std::string>();
    }
  }
  for (const char* k : {"navigation", "settings"}) {
    if (!j.contains(k)) continue;
    if (!j[k].is_object()) throw LoadError(file + ": " + k + ": expected an object");
    (std::string(k) == "navigation" ? p.navigation : p.settings) = j[k];
  }
  return p;
}

int Project::buildIndexOf(const std::string& sceneName) const {
  for (std::size_t i = 0; i < buildList.size(); ++i)
    if (buildList[i] == sceneName) return static_cast<int>(i);
  return -1;
}

int Project::layerNamed(const std::string& name) const {
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (!name.empty() && layers[i] == name) return static_cast<int>(i);
  return -1;
}

bool Project::hasTag(const std::string& tag) const {
  if (tag == "Untagged" || tag == "MainCamera" || tag == "Player") return true;
  for (const auto& t : tags)
    if (t == tag) return true;
  return false;
}

std::string Project::setting(const std::string& key) const {
  auto it = settings.find(key);
  if (it == settings.end()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string Project::scenePath(const std::string& sceneName) const {
  return (std::filesystem::path(root) / "scenes" / (sceneName + ".json")).string();
}

std::string Project::templatePath(const std::string& templateName) const {
  return (std::filesystem::path(root) / "templates" / (templateName + ".json")).string();
}

const Project& Project::current() {
  return currentProject();
}
void Project::setCurrent(Project project) {
  currentProject() = std::move(project);
}

}  // namespace zf
