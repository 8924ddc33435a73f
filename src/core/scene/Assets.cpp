#include "core/scene/Assets.h"

#include <filesystem>
#include <fstream>

namespace zf {

namespace {
std::string& root() {
  static std::string r = "content";
  return r;
}

Json readJsonFile(const std::filesystem::path& path, const std::string& what) {
  std::ifstream in(path);
  if (!in) throw AssetError(what + ": cannot read " + path.string());
  try {
    return Json::parse(in);
  } catch (const Json::parse_error& e) {
    throw AssetError(what + ": " + path.string() + " is not valid JSON (" + e.what() + ")");
  }
}

// Names become file names: refuse anything that could leave the folder.
bool safeName(const std::string& n) {
  if (n.empty() || n.size() > 128 || n[0] == '.') return false;
  for (char c : n)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}
}  // namespace

void AssetLibrary::setContentRoot(const std::string& r) {
  root() = r;
  clear();
}

const std::string& AssetLibrary::contentRoot() {
  return root();
}

std::map<std::type_index, AssetLibrary::Kind>& AssetLibrary::kinds() {
  static std::map<std::type_index, Kind> k;
  return k;
}

void AssetLibrary::clear() {
  for (auto& [type, k] : kinds()) {
    k.cache.clear();
    k.fileRead = false;
    k.descriptions = Json();
  }
}

std::shared_ptr<const void> AssetLibrary::find(std::type_index type, const std::string& name) {
  auto it = kinds().find(type);
  if (it == kinds().end())
    throw AssetError("no asset kind for this type (asked for \"" + name + "\")");
  Kind& k = it->second;
  if (auto c = k.cache.find(name); c != k.cache.end()) return c->second;
  const std::string what = k.name + " \"" + name + "\"";
  if (!k.make) throw AssetError("unknown " + what);
  Json description;
  if (!k.folder.empty()) {
    if (!safeName(name)) throw AssetError("bad name for " + what);
    const auto path = std::filesystem::path(root()) / k.folder / (name + ".json");
    if (!std::filesystem::exists(path)) throw AssetError("unknown " + what);
    description = readJsonFile(path, what);
  } else {
    if (!k.fileRead) {
      const auto path = std::filesystem::path(root()) / "assets" / (k.name + ".json");
      k.descriptions = std::filesystem::exists(path) ? readJsonFile(path, k.name) : Json::object();
      if (!k.descriptions.is_object())
        throw AssetError(k.name + ": " + path.string() + " must hold an object of named entries");
      k.fileRead = true;
    }
    auto d = k.descriptions.find(name);
    if (d == k.descriptions.end()) throw AssetError("unknown " + what);
    description = *d;
  }
  std::shared_ptr<const void> made;
  try {
    made = k.make(description, name);
  } catch (const AssetError&) {
    throw;
  } catch (const std::exception& e) {
    throw AssetError(what + ": " + e.what());
  }
  if (!made) throw AssetError(what + ": could not be made");
  k.cache[name] = made;
  return made;
}

}  // namespace zf
