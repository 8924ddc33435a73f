#pragma once
// A component base with one shared instance per component type T, found in the loaded scenes or
// created on first use:
//
//   class Zone : public Singleton<Zone> { ZF_COMPONENT(Zone, Behaviour) ... };
//   Zone* z = Singleton<Zone>::Instance(world);
//
// Once any T has been destroyed, or the application has quit, Instance answers null (with a
// warning) for the rest of the run: the flag is shared by the type and never cleared, so code
// running during teardown cannot resurrect an instance by creating a fresh object.
#include <mutex>
#include <string>

#include "core/engine/Engine.h"
#include "core/object/Reflection.h"

namespace zf {

template <class T>
class Singleton : public Behaviour {
 public:
  static T* Instance(World& world) {
    if (m_ShuttingDown) {
      Log::warning("[Singleton] Instance '" + fullName() + "' already destroyed. Returning null.");
      return nullptr;
    }
    std::lock_guard<std::mutex> hold(m_Lock);
    if (!m_Instance) {
      m_Instance = world.findObjectOfType<T>();
      if (!m_Instance) {
        SceneObject& o = world.createObject();
        m_Instance = &o.addComponent<T>();
        o.name = fullName() + " (Singleton)";
        world.dontDestroyOnLoad(o);
      }
    }
    return m_Instance.get();
  }

  void onApplicationQuit() override { m_ShuttingDown = true; }
  void onDestroy() override { m_ShuttingDown = true; }

 protected:
  static std::string fullName() { return T::staticClass().name; }

  inline static bool m_ShuttingDown = false;
  inline static std::mutex m_Lock;
  inline static Ref<T> m_Instance;
};

}  // namespace zf
