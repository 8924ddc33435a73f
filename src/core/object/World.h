#pragma once
// The world: every scene object of the loaded scenes, the clock, the routine scheduler and the
// frame. One frame (tick) runs, in order:
//   1. sample the clock;
//   2. onStart for behaviours that have not had it (and are enabled on active objects);
//   3. physics steps (0.02 s each, as many as scaled time allows): onFixedUpdate for all, then
//      the systems' physicsStep (world step, then contact callbacks);
//   4. onUpdate for all; then due routines; then due delayed and repeating calls;
//   5. the systems' animate (state machines, events, IK pass);
//   6. onLateUpdate for all;
//   7. the systems' render, then onGui for all, then the systems' endFrame;
//   8. destroyed objects are freed (onDisable, onDestroy, then their Refs empty); then the
//      end-of-frame actions (a pending scene load) run.
//
// Failing callbacks: the world catches what any callback of a component throws (onCreate,
// onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onIK, onGui, onDisable, onDestroy,
// onApplicationQuit, trigger and collision contacts, messages, UI events), as the scheduler does
// for routines and delayed calls. The first failure of each callback of each component logs one
// error line, "/Path/Of/Object#Class: onUpdate threw: what"; later failures of that same
// callback of that component are silent (a broken onUpdate would otherwise log every frame), and
// the component keeps being called. The frame goes on either way. A load is the exception: a
// callback throwing while a load releases what it built (World::releaseForLoad) fails the load,
// which takes its objects back and reports one line.
//
// Scenes: objects are created into the active scene; a root kept with dontDestroyOnLoad moves to
// a scene that is never unloaded. Searches walk the loaded scenes in load order (the kept
// objects last), roots in order, depth first.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/object/Backends.h"
#include "core/object/Behaviour.h"
#include "core/object/Callback.h"
#include "core/object/FrameSystem.h"
#include "core/object/SceneObject.h"
#include "core/time/Clock.h"
#include "core/time/Scheduler.h"

namespace zf {

struct Scene {
  int handle = 0;
  std::string name;
  int buildIndex = -1;
  std::vector<SceneObject*> roots;
};

class Engine;

class World {
 public:
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The engine services of this world (core/engine/Engine.h, which defines this). Every world
  // belongs to one Engine, which makes it.
  Engine& engine() const;
  // The backend slots the engine's components use; game code asks engine() instead.
  Backends& backends() { return m_backends; }
  const Backends& backends() const { return m_backends; }

  Clock& clock() { return m_clock; }
  Scheduler& scheduler() { return m_scheduler; }

  // The world's one T, made on first use and freed after the world's objects: state of the
  // engine's own code that belongs to a world and to no single object (the lists of enabled
  // cameras, lights, renderers..., the template files read). T is default-constructible.
  template <class T>
  T& local() const {
    std::shared_ptr<void>& slot = m_locals[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // --- objects
  SceneObject& createObject(std::string name = "Object", Transform* parent = nullptr);
  // Marks at once (no more callbacks, routines and calls stop); frees at the end of the frame.
  void destroy(SceneObject& object);
  void destroy(Component& component);
  // Moves the object's root to the scene that survives loads.
  void dontDestroyOnLoad(SceneObject& object);

  // Construction hold: while held, objects and components created get no lifecycle calls;
  // release() then gives them onCreate / onEnable in creation order. Loaders and cloning use it
  // so a whole tree exists before any of it runs.
  void hold() { ++m_holdDepth; }
  void release();
  // release() for a loader: the first onCreate / onEnable that throws stops the lifecycle calls
  // and is not logged; its line is returned (empty when all went well, or when still held) so the
  // loader can take back what it built and report that one line.
  std::string releaseForLoad();
  // Destroys a tree now, with its onDisable / onDestroy, leaving other pending destroys for the
  // end of the frame (a load taking back what it built).
  void destroyNow(SceneObject& object);
  // Frees a tree at once, without callbacks: for a load that failed while held.
  void discard(SceneObject& object);
  // Frees what destroy() marked, now, with its callbacks (a scene load does this before it
  // builds the next scene).
  void flushDestroyed() { freeDestroyed(); }

  // --- scenes
  Scene& createScene(std::string name, int buildIndex = -1);
  Scene* scene(int handle);
  Scene& activeScene() { return *scene(m_activeScene); }
  void setActiveScene(Scene& s) { m_activeScene = s.handle; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return m_scenes; }
  int keptSceneHandle() const { return m_keptScene; }
  // Destroys every root of the scene and removes it once they are freed (end of frame).
  void unloadScene(Scene& s);

  // Every root of the loaded scenes, in search order.
  std::vector<SceneObject*> roots() const;

  // --- searches
  // "/A/B" from the scene roots; "A/B" or "A" from any object whose name matches the first part.
  // Active objects only.
  SceneObject* find(std::string_view path) const;
  SceneObject* findWithTag(const std::string& tag) const;
  std::vector<SceneObject*> findObjectsWithTag(const std::string& tag) const;
  Component* findObjectOfType(const ClassInfo& type, bool includeInactive = false) const;
  std::vector<Component*> findObjectsOfType(const ClassInfo& type,
                                            bool includeInactive = false) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    return static_cast<T*>(findObjectOfType(T::staticClass(), includeInactive));
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : findObjectsOfType(T::staticClass(), includeInactive))
      out.push_back(static_cast<T*>(c));
    return out;
  }
  // A number that changes whenever what findObjectsOfType(type, true) answers may have changed:
  // a component of the class (or of a subclass) added or freed, or objects moved in the
  // hierarchy (a new parent, a new sibling index, a root kept across loads). Switching objects
  // on and off does not change it. For caches of searches (core/object/ObjectsOfType.h).
  std::uint64_t changesOf(const ClassInfo& type) const;
  // Walks every object of the loaded scenes in search order; stop by returning false.
  void visit(const std::function<bool(SceneObject&)>& fn, bool includeInactive) const;

  // --- frame
  void tick(double realDelta);
  void addSystem(FrameSystem* system);
  void removeSystem(FrameSystem* system);
  const std::vector<FrameSystem*>& systems() const { return m_systems; }
  void atEndOfFrame(std::function<void()> action) { m_endOfFrame.push_back(std::move(action)); }
  // Sends onApplicationQuit to every active behaviour.
  void applicationQuit();
  // Whether this world's frames are drawn: drawing-only behaviours (core/object/Behaviour.h)
  // tick only then. Off until a renderer that draws is installed (Engine::setRender).
  bool drawing() const { return m_drawing; }
  void setDrawing(bool on) { m_drawing = on; }
  void requestQuit(int exitCode = 0) {
    m_quit = true;
    m_exitCode = exitCode;
  }
  bool quitRequested() const { return m_quit; }
  int exitCode() const { return m_exitCode; }
  std::size_t objectCount() const { return m_objectCount; }

  // A callback of `c` threw (core/object/Callback.h).
  void callbackFailed(Component& c, Callback which, const char* what);

 private:
  friend class SceneObject;
  friend class Behaviour;
  friend class Transform;
  friend class Engine;

  void registerBehaviour(Behaviour& b);
  // Queues b's first tick; runStarts() drops it again while b is not enabled and active, and
  // b queues itself anew when it becomes so.
  void queueStart(Behaviour& b);
  void markDestroyed(SceneObject& o);
  void markDestroyed(Component& c);
  void freeDestroyed();
  void freeObject(SceneObject& o);
  void runStarts();
  // Calls f on every ticking behaviour of the pass (a FrameCallbacks bit), in creation order.
  template <class F>
  void dispatch(Callback which, std::uint8_t pass, F&& f);
  void detachRoot(SceneObject& o);
  void attachRoot(SceneObject& o, int scene);
  void notifyLayerChanged(SceneObject& o);
  // For changesOf: a component of `type` came or went; objects moved in the hierarchy.
  void noteClassChange(const ClassInfo& type);
  void noteOrderChange() { ++m_orderChanges; }

  // First: freed after everything else, the objects' destructors still reach it.
  mutable std::unordered_map<std::type_index, std::shared_ptr<void>> m_locals;
  Clock m_clock;
  Scheduler m_scheduler{m_clock};
  std::vector<std::unique_ptr<Scene>> m_scenes;
  int m_nextScene = 1;
  int m_activeScene = 0;
  int m_keptScene = 0;
  std::vector<Behaviour*> m_behaviours;  // in creation order; holes are null
  std::size_t m_behaviourHoles = 0;      // null slots
  // Per frame pass (fixed, update, late, GUI): the slots in m_behaviours of the behaviours whose
  // class overrides that callback, ascending, kDrawingSlot set for drawing-only classes. Most
  // behaviours override one or none.
  static constexpr std::uint32_t kDrawingSlot = 0x80000000u;
  std::array<std::vector<std::uint32_t>, 4> m_passes;
  bool m_drawing = false;
  int m_dispatching = 0;                       // holes are closed only outside a pass
  std::vector<Ref<Behaviour>> m_pendingStart;  // Refs: a pending one may be freed first
  std::vector<SceneObject*> m_destroyedObjects;
  std::vector<Component*> m_destroyedComponents;
  std::vector<int> m_unloading;
  std::vector<FrameSystem*> m_systems;
  std::unordered_map<const ClassInfo*, std::uint64_t> m_classChanges;  // by class and its bases
  std::uint64_t m_orderChanges = 0;
  std::vector<std::function<void()>> m_endOfFrame;
  int m_holdDepth = 0;
  std::vector<Ref<SceneObject>> m_held;
  bool m_loadReleasing = false;
  std::string m_loadFailure;
  std::size_t m_objectCount = 0;
  bool m_quit = false;
  int m_exitCode = 0;
  explicit World(Engine& engine);

  Engine& m_engine;
  Backends m_backends;
};

}  // namespace zf
