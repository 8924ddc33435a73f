#pragma once
// Helpers of the animation tests: controllers from JSON text, the content folder of the source
// tree, template skeletons, and a world with the animation step.
#include <memory>
#include <string>

#include "core/anim/AnimationSystem.h"
#include "core/anim/Animator.h"
#include "core/anim/ControllerFile.h"
#include "support/TestWorld.h"

namespace zf::test {

std::string contentDir();

// Throws ControllerError as a bad file would.
std::shared_ptr<const AnimatorController> controllerFrom(const std::string& json,
                                                         const std::string& name = "Test");

// Resolves "./Child/Path" below an object, as the scene loader does; nothing else.
class ChildPaths : public RefResolver {
 public:
  explicit ChildPaths(SceneObject& base) : m_base(base) {}
  SceneObject* resolveObject(const std::string& path) override;
  Component* resolveComponent(const std::string& path, const ClassInfo& type) override;
  std::string pathOf(const SceneObject*) override { return {}; }
  std::string pathOf(const Component*) override { return {}; }
  AssetLibrary* assets() override { return &m_base.world().engine().assets(); }

 private:
  SceneObject& m_base;
};

// The object tree of a template file: names, positions, rotations and children. Components are
// the scene loader's business and are left out.
SceneObject& buildTemplate(World& world, const std::string& file);

class AnimWorld : public TestWorld {
 protected:
  AnimationSystem animation{world};

  // An Animator running the controller, on `on` or on a new object.
  Animator& animatorWith(const std::string& json, SceneObject* on = nullptr);
  Animator& animatorWith(std::shared_ptr<const AnimatorController> c, SceneObject* on = nullptr);
};

}  // namespace zf::test
