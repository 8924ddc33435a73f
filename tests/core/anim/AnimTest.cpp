/*
 * Implements the helpers the animation tests share. JSON text becomes a controller, a template
 * file becomes a tree of objects, and an Animator is put on an object with its controller already
 * set. References of the form "./Child/Path" are looked up below a base object.
 */
#include "AnimTest.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/math/Math.h"
#include "core/object/World.h"
#include "support/SourceTree.h"

namespace zf::test {

std::string contentDir() {
  return test::sourceContent().string();
}

std::shared_ptr<const AnimatorController> controllerFrom(const std::string& json,
                                                         const std::string& name) {
  return readController(nlohmann::json::parse(json), name);
}

SceneObject* ChildPaths::resolveObject(const std::string& path) {
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  // "./Spine/Chest" goes on as "Spine/Chest"; a path without the prefix gives null.
  if (path.rfind("./", 0) != 0) return nullptr;
  Transform* t = m_base.transform().find(path.substr(2));
  return t ? &t->object() : nullptr;
}

Component* ChildPaths::resolveComponent(const std::string& path, const ClassInfo& type) {
  SceneObject* o = resolveObject(path);
  return o ? o->getComponent(type) : nullptr;
}

namespace {
Vec3 vec(const nlohmann::json& j, const char* key, Vec3 fallback) {
  auto it = j.find(key);
  // A missing key gives the fallback; a key that is present must hold three numbers.
  if (it == j.end()) return fallback;
  return Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

SceneObject& build(World& world, const nlohmann::json& j, Transform* parent) {
  SceneObject& o = world.createObject(j.value("name", "Object"), parent);
  o.transform().setLocalPosition(vec(j, "position", Vec3(0)));
  o.transform().setLocalRotation(math::euler(vec(j, "rotation", Vec3(0))));
  // The object exists before its children are built, as they need its transform for a parent.
  for (const auto& c : j.value("children", nlohmann::json::array()))
    build(world, c, &o.transform());
  return o;
}
}  // namespace

SceneObject& buildTemplate(World& world, const std::string& file) {
  std::ifstream in(file);
  // The null parent makes the template's outermost object a root of the world.
  return build(world, nlohmann::json::parse(in), nullptr);
}

Animator& AnimWorld::animatorWith(const std::string& json, SceneObject* on) {
  return animatorWith(controllerFrom(json), on);
}

Animator& AnimWorld::animatorWith(std::shared_ptr<const AnimatorController> c, SceneObject* on) {
  SceneObject& o = on ? *on : world.createObject("Body");
  Animator& a = o.addComponent<Animator>();
  // The name must be read before the next line moves the pointer out of c.
  a.controller.name = c->name;
  a.controller.ptr = std::move(c);
  return a;
}

}  // namespace zf::test
