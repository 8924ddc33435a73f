#include "core/scene/Assets.h"

#include <filesystem>

#include "core/reflect/JsonReader.h"

namespace zf {

namespace {
std::string& root() {
  static std::string r = "content";
  return r;
}

Json readDescriptions(const std::filesystem::path& path) {
  try {
    return readJson(path.string());
  } catch (const JsonError& e) {
    throw AssetError(e.what());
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

std::filesystem::path AssetLibrary::kindFile(const Kind& k) {
  return std::filesystem::path(root()) / "assets" / (k.name + ".json");
}

void AssetLibrary::readKindFile(Kind& k) {
  if (k.fileRead) return;
  const auto path = kindFile(k);
  k.descriptions = std::make_shared<const Json>(
      std::filesystem::exists(path) ? readDescriptions(path) : Json::object());
  if (!k.descriptions->is_object())
    throw AssetError(path.string() + ": expected an object of named entries");
  k.fileRead = true;
}

void AssetLibrary::readFiles() {
  for (auto& [type, k] : kinds())
    if (k.folder.empty() && k.make) readKindFile(k);
}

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
    k.descriptions.reset();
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
  // Errors of a description read "FILE: NAME: FIELD: what" (a folder's file is the asset's own).
  std::string where;
  if (!k.folder.empty()) {
    if (!safeName(name)) throw AssetError("bad name for " + what);
    const auto path = std::filesystem::path(root()) / k.folder / (name + ".json");
    if (!std::filesystem::exists(path)) throw AssetError("unknown " + what);
    description = readDescriptions(path);
    where = path.string();
  } else {
    const auto path = kindFile(k);
    readKindFile(k);
    auto d = k.descriptions->find(name);
    if (d == k.descriptions->end()) throw AssetError("unknown " + what);
    description = *d;
    where = path.string() + ": " + name;
  }
  std::shared_ptr<const void> made;
  try {
    made = k.make(description, name);
  } catch (const std::exception& e) {
    throw AssetError(where + ": " + e.what());
  }
  if (!made) throw AssetError(where + ": could not be made");
  k.cache[name] = made;
  return made;
}

}  // namespace zf
