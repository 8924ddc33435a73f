/*
 * Finds assets by C++ type and name, making each on first use. A lookup tries the cache, then
 * takes the description from the kind's shared file or from the asset's own file, and passes it to
 * the registered maker. Makers receive the library, so making one asset can look up others.
 */
#include "core/scene/Assets.h"

#include <filesystem>

#include "core/reflect/JsonReader.h"

namespace zf {

namespace {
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

AssetLibrary& assetsOf(RefResolver& refs) {
  if (AssetLibrary* a = refs.assets()) return *a;
  throw FieldError("assets cannot be named here");
}

std::filesystem::path AssetLibrary::kindFile(const Kind& k) const {
  return std::filesystem::path(m_root) / "assets" / (k.name + ".json");
}

void AssetLibrary::readKindFile(const Kind& k, Made& m) {
  if (m.fileRead) return;
  const auto path = kindFile(k);
  m.descriptions = std::make_shared<const Json>(
      std::filesystem::exists(path) ? readDescriptions(path) : Json::object());
  if (!m.descriptions->is_object())
    throw AssetError(path.string() + ": expected an object of named entries");
  // Set only once the checks pass, so a broken file fails again on the next lookup. A missing file
  // counts as empty and is not looked for again until the root changes.
  m.fileRead = true;
}

void AssetLibrary::readFiles() {
  for (auto& [type, k] : kinds())
    if (k.folder.empty() && k.make) readKindFile(k, m_made[type]);
}

void AssetLibrary::setContentRoot(const std::string& r) {
  m_root = r;
  // Also drops assets put in with add(); those already handed out live on through their shared
  // pointers.
  m_made.clear();
}

// Process-wide like the class registry: filled once by the code that makes each kind.
std::map<std::type_index, AssetLibrary::Kind>& AssetLibrary::kinds() {
  // Built on the first call, so static initialisers in other files can register kinds in whatever
  // order they run.
  static std::map<std::type_index, Kind> k;
  return k;
}

std::shared_ptr<const void> AssetLibrary::find(std::type_index type, const std::string& name) {
  // The reference stays valid while a maker looks up other assets, since inserting into a std::map
  // moves no entries.
  Made& m = m_made[type];
  if (auto c = m.cache.find(name); c != m.cache.end()) return c->second;
  auto it = kinds().find(type);
  if (it == kinds().end())
    throw AssetError("no asset kind for this type (asked for \"" + name + "\")");
  const Kind& k = it->second;
  const std::string what = k.name + " \"" + name + "\"";
  if (!k.make) throw AssetError("unknown " + what);
  Json description;
  // Errors of a description read "FILE: NAME: FIELD: what" (a folder's file is the asset's own).
  std::string where;
  if (!k.folder.empty()) {
    if (!safeName(name)) throw AssetError("bad name for " + what);
    const auto path = std::filesystem::path(m_root) / k.folder / (name + ".json");
    if (!std::filesystem::exists(path)) throw AssetError("unknown " + what);
    description = readDescriptions(path);
    where = path.string();
  } else {
    const auto path = kindFile(k);
    readKindFile(k, m);
    auto d = m.descriptions->find(name);
    if (d == m.descriptions->end()) throw AssetError("unknown " + what);
    description = *d;
    where = path.string() + ": " + name;
  }
  std::shared_ptr<const void> made;
  try {
    made = k.make(description, name, *this);
  } catch (const std::exception& e) {
    // Each level adds its place, so a sprite's error also shows where its texture failed.
    throw AssetError(where + ": " + e.what());
  }
  if (!made) throw AssetError(where + ": could not be made");
  // Reached only on success, so a failed asset is tried again on the next request.
  m.cache[name] = made;
  return made;
}

}  // namespace zf
