#pragma once
// A component belongs to exactly one scene object. Component classes declare themselves with
// ZF_COMPONENT(Type, Base) inside the class and list their fields and operations with
// ZF_REGISTER(Type) in their .cpp (core/object/Reflection.h).
#include <cstdint>
#include <string>

#include "core/object/Object.h"
#include "core/object/Ref.h"
#include "core/reflect/ClassInfo.h"

namespace zf {

class SceneObject;
class Transform;
class World;
class Engine;

class Component : public Object {
 public:
  static ClassInfo& staticClass();
  virtual const ClassInfo& classInfo() const { return staticClass(); }

  SceneObject& object() const { return *m_object; }
  Transform& transform() const;
  World& world() const;
  // The engine services of the world (core/engine/Engine.h, which defines this).
  Engine& engine() const;
  const std::string& name() const;
  bool compareTag(const std::string& tag) const;

  template <class T>
  T* getComponent() const;

  // Called once, as the component joins its object (object() and world() are set), before any
  // other callback; the engine's own components take their world's ids here.
  virtual void onAttach() {}
  // Called once, when the object is first active in the hierarchy (even if disabled).
  virtual void onCreate() {}
  // Called before the component is freed, if onCreate ran.
  virtual void onDestroy() {}

  // Which of the world's per-frame callbacks (FrameCallbacks bits, core/object/Behaviour.h) the
  // class overrides; ZF_COMPONENT answers it from the class itself. The frame calls no others.
  virtual std::uint8_t frameCallbacks() const { return 0; }

 private:
  friend class SceneObject;
  friend class World;
  friend class Behaviour;
  SceneObject* m_object = nullptr;
  const ClassInfo* m_class = nullptr;  // classInfo(), cached when attached: lookups are hot
  bool m_created = false;
  std::uint32_t m_failedCallbacks = 0;  // bit per Callback that threw: logged once
};

}  // namespace zf
