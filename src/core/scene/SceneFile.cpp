/*
 * Turns a JSON document into live scene objects in separate passes. DescReader first expands the
 * document and its templates into a tree of NodeDescs, without touching the world's objects. Then
 * create makes the objects and components while lifecycle calls are held, and only after that are
 * the fields read, with LoadRefs resolving paths to the objects just made. Node ids link the
 * passes: a field remembers the id of the template instance it was written for, and byId leads
 * from there to the object. load and instantiateTemplate both go through build.
 */
#include "core/scene/SceneFile.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/math/Math.h"
#include "core/object/Reflection.h"
#include "core/scene/Assets.h"
#include "core/scene/JsonFile.h"
#include "core/scene/LoadError.h"
#include "core/scene/ObjectPath.h"
#include "core/scene/Project.h"

namespace zf::SceneFile {

namespace {

// Counts templates within templates, so that one which includes itself ends in an error instead of
// endless recursion. The document's own objects are read at depth 0 and an expansion is refused at
// depth 16, so a chain of 16 templates passes and the 17th fails.
constexpr int kMaxTemplateDepth = 16;
// Objects within objects, templates' included: building and destroying a tree recurse per level.
constexpr int kMaxObjectDepth = 256;
// Components on one object, templates' included: the contacts, the rigid body and the enabling of
// an object walk its components per component, so a load of many more would take minutes.
constexpr std::size_t kMaxComponentsPerObject = 1024;

// A field value with where it came from: the file that wrote it and which root its absolute
// paths are relative to (-1: the scene roots; otherwise a template instance's node id).
struct FieldValue {
  std::string name;
  Json value;
  // Points to a string owned by the DescReader, which must therefore live until the last field is
  // read.
  const std::string* file;
  int base;
};

struct ComponentDesc {
  const ClassInfo* type = nullptr;
  std::vector<FieldValue> fields;
};

// One object to be made, with its templates already merged in. The defaults below are what an
// object gets when neither it nor its template writes the key. The rotation is kept as Euler
// angles until create converts it.
struct NodeDesc {
  int id = 0;
  std::vector<int> aliases;  // ids of the templates this node is the root of
  std::string name = "Object";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position{0, 0, 0};
  Vec3 rotation{0, 0, 0};
  Vec3 scale{1, 1, 1};
  std::vector<ComponentDesc> components;
  std::vector<NodeDesc> children;
  const std::string* file = nullptr;
};

// Holds names to the same rule as Project::templatePath. Checking here first lets the error name
// the object that asked for the template.
bool safeName(const std::string& n) {
  if (n.empty() || n.size() > 128 || n[0] == '.') return false;
  for (char c : n)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

// The template files a world has read, by path: its file name (kept where the loaded objects'
// errors point) and its document.
struct TemplateCache {
  std::map<std::string, std::pair<std::unique_ptr<std::string>, Json>> files;
};

// Parses a JSON document of object descriptions into node descs, expanding templates.
class DescReader {
 public:
  DescReader(const Project& project, TemplateCache& templates)
      : m_project(project), m_templates(templates) {}

  // Reads one description and, through apply, everything below it. `path` serves the error lines.
  // `base` says what "/" means in the fields read here: -1 for the scene roots, otherwise the id
  // of a template instance. `depth` grows per template, not per child; nested children are counted
  // by m_level.
  NodeDesc readObject(const Json& j, const std::string& file, const std::string& path, int base,
                      int depth) {
    if (!j.is_object()) throw LoadError(file + ": " + path + ": expected an object description");
    // The destructor lowers the count on every way out, exceptions included, so siblings do not
    // add up.
    struct Level {
      int& n;
      ~Level() { --n; }
    } level{++m_level};
    if (m_level > kMaxObjectDepth)
      throw LoadError(file + ": " + path + ": children: objects nest deeper than " +
                      std::to_string(kMaxObjectDepth) + " levels");
    NodeDesc n;
    if (j.contains("template")) {
      const Json& t = j["template"];
      if (!t.is_string() || !safeName(t.get<std::string>()))
        throw LoadError(file + ": " + path + ": template: expected a template name");
      if (depth >= kMaxTemplateDepth)
        throw LoadError(file + ": " + path +
                        ": templates nest too deep (a template includes itself?)");
      const auto& [tfile, tjson] = templateFile(t.get<std::string>(), file, path);
      // The id is taken before the template is read because it is the base of the template's own
      // "/" paths. Take a scene object using template A, whose root is an instance of template B:
      // the object gets id 1, A's root 2 and B's root 3. B's fields carry base 2 and A's base 1,
      // yet all three are one node, which ends with id 1 and aliases 3 and 2. Without the aliases,
      // base 2 would lead to no object.
      const int id = ++m_nextId;
      n = readObject(tjson, *tfile, "/", id, depth + 1);
      // A template whose root is itself a template instance: both roots are this node.
      n.aliases.push_back(n.id);
      n.id = id;
      // The instance's keys go on after the template's, so they win. They carry the instance's
      // file and base, so "/" in an override means what it means in the file that wrote the
      // override.
      apply(n, j, file, path, base, depth, true);
    } else {
      n.id = ++m_nextId;
      n.file = &file;
      apply(n, j, file, path, base, depth, false);
    }
    return n;
  }

  // Each name is allocated on its own, so the pointers handed out stay good while m_files grows.
  const std::string* own(const std::string& file) {
    m_files.push_back(std::make_unique<std::string>(file));
    return m_files.back().get();
  }

 private:
  // The result refers into the cache. Adding entries to a std::map does not move the others, so it
  // stays valid while nested templates are read into the same map. A file that is missing or fails
  // to parse is not cached and is tried again next time.
  std::pair<const std::string*, const Json&> templateFile(const std::string& name,
                                                          const std::string& file,
                                                          const std::string& path) {
    auto& cache = m_templates.files;
    const std::string tpath = m_project.templatePath(name);
    auto it = cache.find(tpath);
    if (it == cache.end()) {
      if (!std::filesystem::exists(tpath))
        throw LoadError(file + ": " + path + ": template: no template \"" + name + "\"");
      Json doc = readJsonFile(tpath);
      it =
          cache.emplace(tpath, std::make_pair(std::make_unique<std::string>(tpath), std::move(doc)))
              .first;
    }
    return {it->second.first.get(), it->second.second};
  }

  static Vec3 vec(const Json& v, const std::string& file, const std::string& path,
                  const char* key) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number())
      throw LoadError(file + ": " + path + ": " + key + ": expected [x, y, z], got " + v.dump());
    const Vec3 out{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    // A number can be valid JSON and still too large for a float, such as 1e300, so the check is
    // made after the conversion.
    if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z))
      throw LoadError(file + ": " + path + ": " + key + ": " + v.dump() + " out of range");
    return out;
  }

  // Applies the keys of `j` to `n` (a fresh node, or a template's root being overridden).
  void apply(NodeDesc& n, const Json& j, const std::string& file, const std::string& path, int base,
             int depth, bool isInstance) {
    // Keys that are left out keep what `n` already has: the defaults for a fresh node, the
    // template's values for an instance.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      const Json& v = it.value();
      const std::string where = file + ": " + path;
      if (k == "template") {
        continue;
      } else if (k == "name") {
        if (!v.is_string()) throw LoadError(where + ": name: expected a string");
        n.name = v.get<std::string>();
      } else if (k == "tag") {
        if (!v.is_string()) throw LoadError(where + ": tag: expected a string");
        n.tag = v.get<std::string>();
        if (!m_project.hasTag(n.tag))
          throw LoadError(where + ": tag: \"" + n.tag + "\" is not a tag of the project");
      } else if (k == "layer") {
        // The range is checked on the wide value: 4294967297 cut down to a 32-bit int would become
        // 1 and pass for a layer. A number with a fraction part, even 3.0, is not an integer here
        // and is refused.
        if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 31) {
          n.layer = v.get<int>();
        } else if (v.is_string() && m_project.layerNamed(v.get<std::string>()) >= 0) {
          n.layer = m_project.layerNamed(v.get<std::string>());
        } else {
          throw LoadError(where + ": layer: " + v.dump() + " is neither 0..31 nor a layer name");
        }
      } else if (k == "active") {
        if (!v.is_boolean()) throw LoadError(where + ": active: expected true or false");
        n.active = v.get<bool>();
      } else if (k == "position") {
        n.position = vec(v, file, path, "position");
      } else if (k == "rotation") {
        n.rotation = vec(v, file, path, "rotation");
      } else if (k == "scale") {
        n.scale = vec(v, file, path, "scale");
      } else if (k == "components") {
        if (!v.is_array()) throw LoadError(where + ": components: expected a list");
        // Each entry of this list patches a different component: two entries of one class
        // patch the first two (or add one), whatever earlier levels of templates patched.
        std::vector<bool> taken(n.components.size(), false);
        for (const Json& c : v)
          addComponent(n, c, file, path, base, isInstance, taken);
      } else if (k == "children") {
        if (!v.is_array()) throw LoadError(where + ": children: expected a list");
        for (const Json& c : v) {
          // Serves only the path in error lines. A child that is no object or has no usable name
          // shows as "?", and readObject then makes the real check.
          const std::string childName = c.is_object() && c.contains("name") && c["name"].is_string()
                                            ? c["name"].get<std::string>()
                                            : "?";
          // A root path "/" is dropped before joining, which gives "/Hand" and not "//Hand".
          n.children.push_back(
              readObject(c, file, (path == "/" ? "" : path) + "/" + childName, base, depth));
        }
      } else if (k == "patch" && isInstance) {
        // Outside an instance, "patch" falls through to the unknown key error. The target is
        // applied as an instance too, so its component entries patch existing components and it
        // may hold a "patch" of its own.
        if (!v.is_object()) throw LoadError(where + ": patch: expected an object of path: changes");
        for (auto p = v.begin(); p != v.end(); ++p) {
          NodeDesc* target = descend(n, p.key());
          if (!target)
            throw LoadError(where + ": patch: \"" + p.key() + "\" names no child of the template");
          apply(*target, p.value(), file, path + "/" + p.key(), base, depth, true);
        }
      } else {
        throw LoadError(where + ": " + k + ": unknown key");
      }
    }
  }

  // Walks down by child names and returns null as soon as one is not found. Empty parts are
  // skipped, so "Hips//Spine/" is the same as "Hips/Spine", and an empty path gives `n` itself. Of
  // children with the same name the first is taken.
  static NodeDesc* descend(NodeDesc& n, const std::string& childPath) {
    NodeDesc* cur = &n;
    std::size_t start = 0;
    while (start <= childPath.size()) {
      const auto slash = childPath.find('/', start);
      const std::string part =
          childPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      // Past the last part, start becomes size + 1, which ends the loop. For "A/B" it goes 0, 2,
      // 4.
      start = slash == std::string::npos ? childPath.size() + 1 : slash + 1;
      if (part.empty()) continue;
      NodeDesc* next = nullptr;
      for (auto& c : cur->children)
        if (c.name == part) {
          next = &c;
          break;
        }
      if (!next) return nullptr;
      cur = next;
    }
    return cur;
  }

  // Adds a component, or with `patchExisting` changes one the node has. `taken` runs parallel to
  // n.components and marks those already used by the current list. If the template has one Light
  // and the list two, the first entry patches it, and the second finds it taken and adds another.
  void addComponent(NodeDesc& n, const Json& c, const std::string& file, const std::string& path,
                    int base, bool patchExisting, std::vector<bool>& taken) {
    const std::string where = file + ": " + path;
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      throw LoadError(where + ": components: each entry needs a \"type\"");
    const std::string typeName = c["type"].get<std::string>();
    const ClassInfo* type = Registry::find(typeName);
    if (!type) throw LoadError(where + ": component \"" + typeName + "\": unknown class");
    if (type == &Transform::staticClass())
      throw LoadError(
          where + ": component \"Transform\": every object has one; use position, rotation, scale");
    // Refused while there are only descriptions, so that create never meets a class it cannot
    // make.
    if (!type->create)
      throw LoadError(where + ": component \"" + typeName + "\": the class cannot be created");
    ComponentDesc* target = nullptr;
    if (patchExisting)
      for (std::size_t i = 0; i < n.components.size(); ++i)
        if (n.components[i].type == type && !taken[i]) {
          target = &n.components[i];
          taken[i] = true;
          break;
        }
    if (!target) {
      if (n.components.size() >= kMaxComponentsPerObject)
        throw LoadError(where + ": components: more than " +
                        std::to_string(kMaxComponentsPerObject) + " on one object");
      n.components.push_back({type, {}});
      // A component just added counts as taken, so a later entry of the same class does not patch
      // it. The push also keeps `taken` as long as n.components.
      taken.push_back(true);
      target = &n.components.back();
    }
    const std::string* f = own(file);
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (it.key() == "type") continue;
      if (!type->field(it.key()))
        throw LoadError(where + ": " + typeName + "." + it.key() + ": unknown field");
      auto old = std::find_if(target->fields.begin(), target->fields.end(),
                              [&](const FieldValue& fv) { return fv.name == it.key(); });
      // A field is held once. The new value replaces the old one whole, with its file and base,
      // and goes to the end: overriding "speed" in [speed, target] gives [target, speed], which is
      // the order the fields are read in.
      if (old != target->fields.end()) target->fields.erase(old);
      target->fields.push_back({it.key(), it.value(), f, base});
    }
  }

  const Project& m_project;
  TemplateCache& m_templates;
  int m_nextId = 0;
  int m_level = 0;  // objects being read, one within the other
  std::vector<std::unique_ptr<std::string>> m_files;
};

// Resolves reference paths while fields are read.
class LoadRefs : public RefResolver {
 public:
  LoadRefs(World& world, const std::vector<SceneObject*>& sceneRoots)
      : m_world(world), m_roots(sceneRoots) {}
  // build sets self for each object and baseRoot for each field, before the field is read. Both
  // decide what a path means, so a stale value would send it to another object.
  SceneObject* self = nullptr;
  SceneObject* baseRoot = nullptr;  // the template root for "/" paths, or null for the scene roots

  // Returns null when any step of the path finds nothing. For "/Player/Hand#Weapon" the part from
  // '#' is cut off, the head "Player" is looked up among the roots, and the walk goes on at index
  // 8 with "Hand". A path that is empty before the '#' gives null; the object itself is written
  // ".".
  SceneObject* resolveObject(const std::string& fullPath) override {
    const std::string path = fullPath.substr(0, fullPath.find('#'));
    if (path.empty()) return nullptr;
    SceneObject* cur = nullptr;
    std::size_t start = 0;
    if (path[0] == '/') {
      start = 1;
      if (baseRoot) {
        // The template's root is already the start, so its name is not part of the path: "/Hips"
        // is its child Hips, and "/" alone is the root.
        cur = baseRoot;
      } else {
        const auto slash = path.find('/', 1);
        const std::string head =
            path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
        // The roots of this load come first, so a root of the same name elsewhere in the world
        // does not take the reference.
        for (SceneObject* r : m_roots)
          if (r->name == head) {
            cur = r;
            break;
          }
        if (!cur)
          for (SceneObject* r : m_world.roots())
            if (r->name == head) {
              cur = r;
              break;
            }
        if (!cur) return nullptr;
        start = slash == std::string::npos ? path.size() : slash + 1;
      }
    } else {
      cur = self;
    }
    while (cur && start < path.size()) {
      const auto slash = path.find('/', start);
      const std::string part =
          path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      start = slash == std::string::npos ? path.size() : slash + 1;
      if (part.empty() || part == ".") continue;
      if (part == "..") {
        // Going above a root gives null, which ends the loop.
        cur = cur->transform().parent() ? &cur->transform().parent()->object() : nullptr;
        continue;
      }
      Transform* t = cur->transform().find(part);
      cur = t ? &t->object() : nullptr;
    }
    return cur;
  }
  // A "#Type" suffix picks the class to look for, but it must be the field's class or derive from
  // it; an unknown or unrelated class gives null. Without the suffix the field's own class is
  // looked for.
  Component* resolveComponent(const std::string& path, const ClassInfo& type) override {
    SceneObject* o = resolveObject(path);
    if (!o) return nullptr;
    const auto hash = path.find('#');
    const ClassInfo* want = &type;
    if (hash != std::string::npos) {
      want = Registry::find(path.substr(hash + 1));
      if (!want || !want->isA(type)) return nullptr;
    }
    return o->getComponent(*want);
  }
  std::string pathOf(const SceneObject* o) override { return zf::pathOf(*o); }
  std::string pathOf(const Component* c) override {
    return zf::pathOf(c->object()) + "#" + c->classInfo().name;
  }
  AssetLibrary* assets() override { return m_world.backends().assets; }

 private:
  World& m_world;
  const std::vector<SceneObject*>& m_roots;
};

struct Built {
  SceneObject* object;
  // Points into build's list of descs, which must not change once create has started.
  const NodeDesc* desc;
  std::vector<Component*> components;  // in desc order
  std::string path;
};

// Makes the object, then its children, and appends to `out` in that order, so the first entry
// added by a call is the root of its tree. No field is read yet: a reference may point to an
// object or component that is made later.
void create(World& world, const NodeDesc& desc, Transform* parent, const std::string& parentPath,
            std::vector<Built>& out, std::map<int, SceneObject*>& byId) {
  SceneObject& o = world.createObject(desc.name, parent);
  o.tag = desc.tag;
  o.setLayer(desc.layer);
  o.transform().setLocalPosition(desc.position);
  o.transform().setLocalRotation(math::euler(desc.rotation));
  o.transform().setLocalScale(desc.scale);
  o.setActive(desc.active);
  byId[desc.id] = &o;
  // Aliases lead to the same object, so that fields based on an inner template's id find their
  // root.
  for (int alias : desc.aliases)
    byId[alias] = &o;
  Built b{&o, &desc, {}, parentPath + "/" + desc.name};
  for (const auto& c : desc.components)
    b.components.push_back(o.addComponent(*c.type));
  out.push_back(std::move(b));
  // This has to be a copy: the calls below push to `out`, which may move its entries and leave a
  // reference to the path dangling.
  const std::string path = out.back().path;
  for (const auto& child : desc.children)
    create(world, child, &o.transform(), path, out, byId);
}

}  // namespace

// Must not run while a build is reading descriptions, as these refer into the cached documents.
// The next build that needs a template reads its file again.
void clearTemplateCache(World& world) {
  world.local<TemplateCache>().files.clear();
}

std::vector<SceneObject*> build(World& world, const Json& document, const std::string& file,
                                const Project& project, Transform* parent) {
  // Asset files are read up front: a broken one is refused here, not at its first use.
  try {
    world.backends().assets->readFiles();
  } catch (const AssetError& e) {
    throw LoadError(e.what());
  }
  DescReader reader(project, world.local<TemplateCache>());
  std::vector<NodeDesc> descs;
  const std::string* ownFile = reader.own(file);
  // A document with "objects" is a scene, and no other key may stand beside it. Anything else is
  // read as the description of a single object.
  if (document.is_object() && document.contains("objects")) {
    for (auto it = document.begin(); it != document.end(); ++it)
      if (it.key() != "objects") throw LoadError(file + ": " + it.key() + ": unknown key");
    if (!document["objects"].is_array()) throw LoadError(file + ": objects: expected a list");
    for (const Json& o : document["objects"]) {
      const std::string name = o.is_object() && o.contains("name") && o["name"].is_string()
                                   ? o["name"].get<std::string>()
                                   : "?";
      descs.push_back(reader.readObject(o, *ownFile, "/" + name, -1, 0));
    }
  } else {
    descs.push_back(reader.readObject(document, *ownFile, "/", -1, 0));
  }

  // All descriptions are read by now, so an error in them leaves no object to undo. From here on
  // lifecycle calls wait, so that onCreate finds the fields set and the references resolved.
  world.hold();
  std::vector<Built> built;
  std::map<int, SceneObject*> byId;
  std::vector<SceneObject*> roots;
  try {
    for (const auto& s : descs) {
      const std::size_t first = built.size();
      create(world, s, parent, parent ? pathOf(parent->object()) : "", built, byId);
      roots.push_back(built[first].object);
    }
    LoadRefs refs(world, roots);
    for (const Built& b : built) {
      refs.self = b.object;
      for (std::size_t i = 0; i < b.desc->components.size(); ++i) {
        const ComponentDesc& cs = b.desc->components[i];
        Component* c = b.components[i];
        for (const FieldValue& fv : cs.fields) {
          // Chosen per field, since one component can mix values from a scene and from several
          // templates. With base -1 "/" starts at the scene roots, with base 2 at the object that
          // node 2 became.
          refs.baseRoot = fv.base < 0 ? nullptr : byId[fv.base];
          const FieldInfo* f = cs.type->field(fv.name);
          try {
            f->read(static_cast<void*>(c), fv.value, refs);
          } catch (const FieldError& e) {
            // Names the file that wrote the value, which may be a template, together with the
            // object's place in the built tree.
            throw LoadError(*fv.file + ": " + b.path + ": " + cs.type->name + "." + fv.name + ": " +
                            e.what());
          } catch (const std::exception& e) {
            throw LoadError(*fv.file + ": " + b.path + ": " + cs.type->name + "." + fv.name + ": " +
                            e.what());
          }
        }
      }
    }
  } catch (...) {
    // The roots are discarded before the release, while their lifecycle calls are still held.
    for (SceneObject* r : roots)
      world.discard(*r);
    world.release();
    throw;
  }
  // Returns the text of a failure in the lifecycle calls, empty when there was none. Objects may
  // have started by then, so a failed tree is destroyed rather than discarded.
  const std::string failed = world.releaseForLoad();
  if (!failed.empty()) {
    for (SceneObject* r : roots)
      world.destroyNow(*r);
    throw LoadError(file + ": " + failed);
  }
  return roots;
}

void load(World& world, Scene& scene, const std::string& file, const Project& project) {
  const Json doc = readJsonFile(file);
  // build would take a document without "objects" as a single object, so a scene file is checked
  // here.
  if (!doc.is_object() || !doc.contains("objects"))
    throw LoadError(file + ": expected {\"objects\": [...]}");
  // Kept as a handle and looked up again on failure, so that a scene that has gone meanwhile is
  // not touched. After a successful load the new scene stays active.
  const int previous = world.activeScene().handle;
  world.setActiveScene(scene);
  try {
    build(world, doc, file, project);
  } catch (...) {
    if (Scene* s = world.scene(previous)) world.setActiveScene(*s);
    throw;
  }
}

SceneObject& instantiateTemplate(World& world, const std::string& name, const Project& project,
                                 Transform* parent) {
  if (!safeName(name)) throw LoadError("template \"" + name + "\": not a template name");
  // The name is wrapped as an instance description, so the template goes through the same code as
  // one placed in a scene. It yields exactly one root.
  const Json doc = Json{{"template", name}};
  auto roots = build(world, doc, "template " + name, project, parent);
  return *roots.front();
}

}  // namespace zf::SceneFile
