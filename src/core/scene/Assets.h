#pragma once
// Named assets of the content folder, made at load from text descriptions (meshes, sounds,
// sprites, animator controllers, curves...). Each kind registers once, with the C++ type it makes
// and where its descriptions live:
//   - a file per kind: content/assets/<kind>.json, an object of name -> description, or
//   - a folder per kind: content/<folder>/<name>.json, one description a file.
// Each engine keeps its own library (engine().assets()): its content root and the assets made
// from it, on first use and shared; main thread only. The kinds themselves are process-wide, like
// the class registry: they are registered by the code that makes them, at start.
//
//   static const bool reg = AssetLibrary::registerKind<AudioClip>("clips", &makeClip);
//   Asset<AudioClip> shot;                       // a field: written as "shot" in scene files
//   auto clip = engine().assets().get<AudioClip>("shot");
//   renderer.mesh = Asset<Mesh>("Quad", engine().assets());
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "core/reflect/FieldTraits.h"

namespace zf {

struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class AssetLibrary {
 public:
  template <class T>
  using Maker = std::function<std::shared_ptr<T>(const Json& description, const std::string& name,
                                                 AssetLibrary& library)>;

  // `root`: the folder holding project.json, scenes/, templates/, assets/...
  explicit AssetLibrary(std::string root = "content") : m_root(std::move(root)) {}
  AssetLibrary(const AssetLibrary&) = delete;
  AssetLibrary& operator=(const AssetLibrary&) = delete;

  // A new root forgets every made asset and read description.
  void setContentRoot(const std::string& root);
  const std::string& contentRoot() const { return m_root; }

  template <class T>
  static void registerKind(const std::string& kind, Maker<T> make, const std::string& folder = {}) {
    Kind k;
    k.name = kind;
    k.folder = folder;
    k.make = [make = std::move(make)](const Json& d, const std::string& n,
                                      AssetLibrary& library) -> std::shared_ptr<const void> {
      return make(d, n, library);
    };
    kinds()[std::type_index(typeid(T))] = std::move(k);
  }

  // Throws AssetError naming the kind and the asset when it is unknown or its description is bad.
  template <class T>
  std::shared_ptr<const T> get(const std::string& name) {
    return std::static_pointer_cast<const T>(find(std::type_index(typeid(T)), name));
  }
  template <class T>
  bool has(const std::string& name) {
    try {
      return get<T>(name) != nullptr;
    } catch (const AssetError&) {
      return false;
    }
  }
  // Puts an asset made in code (tests, generators) under a name.
  template <class T>
  void add(const std::string& name, std::shared_ptr<const T> asset) {
    m_made[std::type_index(typeid(T))].cache[name] = std::move(asset);
  }
  // Reads every kind's file of descriptions that is not read yet, so a broken one is refused
  // when a scene loads rather than when an asset is first drawn. Throws AssetError.
  void readFiles();

 private:
  struct Kind {
    std::string name, folder;
    std::function<std::shared_ptr<const void>(const Json&, const std::string&, AssetLibrary&)> make;
  };
  // What this library made and read of one kind.
  struct Made {
    std::map<std::string, std::shared_ptr<const void>> cache;
    bool fileRead = false;
    std::shared_ptr<const Json> descriptions;  // the kind's file, once read
  };
  static std::map<std::type_index, Kind>& kinds();
  std::filesystem::path kindFile(const Kind& k) const;
  void readKindFile(const Kind& k, Made& m);
  std::shared_ptr<const void> find(std::type_index type, const std::string& name);

  std::string m_root;
  std::map<std::type_index, Made> m_made;
};

// The library a reader resolves asset names in; throws FieldError where there is none.
AssetLibrary& assetsOf(RefResolver& refs);

// A field naming an asset; empty name for none.
template <class T>
struct Asset {
  std::string name;
  std::shared_ptr<const T> ptr;

  Asset() = default;
  Asset(const std::string& n, AssetLibrary& library)
      : name(n), ptr(n.empty() ? nullptr : library.get<T>(n)) {}
  const T* get() const { return ptr.get(); }
  const T* operator->() const { return ptr.get(); }
  explicit operator bool() const { return ptr != nullptr; }
};

// A text field naming an asset of kind T (its value stays the name; "" for none), resolved when
// read so that an unknown name or a broken description refuses the load as Asset<T> does:
//   r.fieldAs<AssetName<Sprite>>("sprite", &Image::sprite);
template <class T>
struct AssetName {
  static std::string kind() { return "asset name"; }
  static void read(const Json& j, std::string& out, RefResolver& refs) {
    std::string name;
    FieldTraits<std::string>::read(j, name, refs);
    if (!name.empty()) {
      try {
        assetsOf(refs).get<T>(name);
      } catch (const AssetError& e) {
        throw FieldError(e.what());
      }
    }
    out = std::move(name);
  }
  static void write(const std::string& name, RefResolver& refs, Json& out) {
    FieldTraits<std::string>::write(name, refs, out);
  }
  static void copy(std::string& d, const std::string& s, const CloneMap& map) {
    FieldTraits<std::string>::copy(d, s, map);
  }
};

template <class T>
struct FieldTraits<Asset<T>> {
  static std::string kind() { return "asset"; }
  static void read(const Json& j, Asset<T>& out, RefResolver& refs) {
    if (jsonio::isNull(j)) {
      out = Asset<T>();
      return;
    }
    const std::string name = jsonio::stringOf(j, "an asset name");
    try {
      out = Asset<T>(name, assetsOf(refs));
    } catch (const AssetError& e) {
      throw FieldError(e.what());
    }
  }
  static void write(const Asset<T>& a, RefResolver&, Json& out) {
    if (a.name.empty())
      jsonio::setNull(out);
    else
      jsonio::setString(out, a.name);
  }
  static void copy(Asset<T>& d, const Asset<T>& s, const CloneMap&) { d = s; }
};

}  // namespace zf
