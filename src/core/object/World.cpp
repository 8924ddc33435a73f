/*
 * Owns every scene, object and behaviour of a world and drives them through a frame. Creation
 * links an object to a parent or a scene root list and gives each behaviour a slot that the frame
 * passes refer to. Destruction has two halves: destroy() marks and queues, then freeDestroyed()
 * runs the ending callbacks, frees the memory and removes emptied scenes. Freed behaviours leave
 * null slots, which are closed only while no pass is running. Loaders bracket their work with a
 * hold, so lifecycle calls start once the whole tree exists.
 */
#include "core/object/World.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "core/log/Log.h"

namespace zf {

namespace {
// Gate for each static_cast to Behaviour below: only behaviours have a slot, a ticking flag and
// routines to stop.
bool isBehaviour(const Component& c) {
  return c.classInfo().isA(Behaviour::staticClass());
}
}  // namespace

World::World(Engine& engine) : m_engine(engine) {
  // Both calls run while m_keptScene is still 0, so each appends: the scenes get handles 1 and 2,
  // and the kept one ends up last.
  m_activeScene = createScene("Untitled").handle;
  m_keptScene = createScene("DontDestroyOnLoad").handle;
}

World::~World() {
  // Free everything without callbacks into game code that may already be half gone.
  for (auto& s : m_scenes) {
    // A copy, because freeObject() takes each root out of s->roots while this loop runs.
    const auto roots = s->roots;
    for (SceneObject* r : roots)
      freeObject(*r);
  }
}

// --- scenes

Scene& World::createScene(std::string name, int buildIndex) {
  auto s = std::make_unique<Scene>();
  // Handles start at 1 and are not reused, which leaves 0 free to mean "no scene".
  s->handle = m_nextScene++;
  s->name = std::move(name);
  s->buildIndex = buildIndex;
  // The kept scene stays last so searches find loaded scenes first.
  auto pos = m_scenes.end();
  // Relies on the kept scene being the last entry: with handles [1, 2], a new scene 3 gives [1, 3,
  // 2].
  if (m_keptScene != 0) --pos;
  return **m_scenes.insert(pos, std::move(s));
}

Scene* World::scene(int handle) {
  for (auto& s : m_scenes)
    if (s->handle == handle) return s.get();
  return nullptr;
}

// destroy() only marks and queues, so s.roots does not change during the loop. The scene itself is
// dropped later by freeDestroyed(), and only if its root list is empty by then; the kept scene is
// refused.
void World::unloadScene(Scene& s) {
  if (s.handle == m_keptScene) return;
  for (SceneObject* r : s.roots)
    destroy(*r);
  m_unloading.push_back(s.handle);
}

std::vector<SceneObject*> World::roots() const {
  std::vector<SceneObject*> out;
  for (auto& s : m_scenes)
    out.insert(out.end(), s->roots.begin(), s->roots.end());
  return out;
}

void World::detachRoot(SceneObject& o) {
  if (Scene* s = scene(o.m_scene)) {
    auto it = std::find(s->roots.begin(), s->roots.end(), &o);
    if (it != s->roots.end()) s->roots.erase(it);
  }
  o.m_scene = 0;
}

void World::attachRoot(SceneObject& o, int handle) {
  Scene* s = scene(handle);
  // An unknown handle, such as that of a scene already removed, falls back to the active scene, so
  // a root is always listed somewhere.
  if (!s) s = &activeScene();
  o.m_scene = s->handle;
  s->roots.push_back(&o);
}

void World::dontDestroyOnLoad(SceneObject& object) {
  SceneObject& root = object.transform().root().object();
  if (root.m_scene == m_keptScene) return;
  // Moving a root changes the order in which searches meet objects, so cached results must be seen
  // as stale. A root already kept returns above and leaves caches valid.
  noteOrderChange();
  detachRoot(root);
  attachRoot(root, m_keptScene);
}

// --- objects

SceneObject& World::createObject(std::string name, Transform* parent) {
  auto* o = new SceneObject(*this);
  o->name = std::move(name);
  ++m_objectCount;
  if (m_holdDepth > 0) {
    o->m_held = true;
    // Held as Refs because an object may be freed before release() gets to it.
    m_held.emplace_back(o);
  }
  if (parent) {
    // A child is listed only by its parent and takes over the parent's active state; scenes list
    // roots alone.
    o->m_transform.m_parent = parent;
    parent->m_children.push_back(&o->m_transform);
    o->m_activeInHierarchy = parent->object().m_activeInHierarchy;
  } else {
    attachRoot(*o, m_activeScene);
  }
  return *o;
}

void World::release() {
  // Holds nest: only the release that brings the depth from 1 to 0 goes on, and one without a
  // matching hold does nothing.
  if (m_holdDepth == 0 || --m_holdDepth > 0) return;
  std::vector<Ref<SceneObject>> held;
  // The list is taken away first, so callbacks that open a new hold fill a fresh m_held and not
  // the one being walked.
  held.swap(m_held);
  // Every flag is cleared before the first callback runs, so no callback meets an object of this
  // batch still marked as held.
  for (auto& r : held)
    if (r) r->m_held = false;
  for (auto& r : held) {
    // Tested again because an earlier callback of the batch may have freed this object.
    if (r) r->runLifecycle();
    if (m_loadReleasing && !m_loadFailure.empty()) break;
  }
}

std::string World::releaseForLoad() {
  // Only the outermost hold runs callbacks. At a greater depth this just lowers the count and
  // reports no failure, leaving the outer holder to release.
  if (m_holdDepth != 1) {
    release();
    return {};
  }
  m_loadReleasing = true;
  m_loadFailure.clear();
  release();
  m_loadReleasing = false;
  return std::exchange(m_loadFailure, {});
}

void World::destroyNow(SceneObject& object) {
  // The pending queues are set aside so that freeDestroyed() handles this tree, plus whatever its
  // callbacks destroy, and nothing queued earlier. An object that was already marked is not queued
  // again and stays pending.
  auto objects = std::exchange(m_destroyedObjects, {});
  auto components = std::exchange(m_destroyedComponents, {});
  // freeDestroyed() looks at each unloading scene once and then clears the list. A scene whose
  // roots are still waiting would otherwise lose its removal.
  auto unloading = std::exchange(m_unloading, {});
  destroy(object);
  freeDestroyed();
  m_destroyedObjects.insert(m_destroyedObjects.end(), objects.begin(), objects.end());
  m_destroyedComponents.insert(m_destroyedComponents.end(), components.begin(), components.end());
  m_unloading.insert(m_unloading.end(), unloading.begin(), unloading.end());
}

void World::callbackFailed(Component& c, Callback which, const char* what) {
  // Built from the object upwards by prepending: C under B under A gives "/C", then "/B/C", then
  // "/A/B/C".
  std::string path;
  for (const Transform* t = &c.transform(); t; t = t->parent())
    path = "/" + t->object().name + path;
  const std::string line =
      path + "#" + c.classInfo().name + ": " + callbackName(which) + " threw: " + what;
  if (m_loadReleasing) {
    // The first failure is the one reported. The component's bit is left unset, so a later failure
    // outside a load still gets its own log line.
    if (m_loadFailure.empty()) m_loadFailure = line;
    return;
  }
  // One bit per callback kind: an enumerator of value 3 uses mask 8. Values must stay below 32 to
  // fit m_failedCallbacks.
  const auto bit = std::uint32_t{1} << static_cast<unsigned>(which);
  if (c.m_failedCallbacks & bit) return;
  c.m_failedCallbacks |= bit;
  Log::error(line);
}

const char* callbackName(Callback which) {
  switch (which) {
    case Callback::Create:
      return "onCreate";
    case Callback::Enable:
      return "onEnable";
    case Callback::Start:
      return "onStart";
    case Callback::FixedUpdate:
      return "onFixedUpdate";
    case Callback::Update:
      return "onUpdate";
    case Callback::LateUpdate:
      return "onLateUpdate";
    case Callback::IK:
      return "onIK";
    case Callback::Gui:
      return "onGui";
    case Callback::Disable:
      return "onDisable";
    case Callback::Destroy:
      return "onDestroy";
    case Callback::ApplicationQuit:
      return "onApplicationQuit";
    case Callback::TriggerEnter:
      return "onTriggerEnter";
    case Callback::TriggerStay:
      return "onTriggerStay";
    case Callback::TriggerExit:
      return "onTriggerExit";
    case Callback::CollisionEnter:
      return "onCollisionEnter";
    case Callback::CollisionStay:
      return "onCollisionStay";
    case Callback::CollisionExit:
      return "onCollisionExit";
    case Callback::Message:
      return "a message";
    case Callback::Event:
      return "an event";
  }
  // Reached only by a value outside the enumerators above.
  return "a callback";
}

// Building the line can throw, and an exception leaving a noexcept function ends the program,
// hence the catch-all.
void callbackFailed(Component& c, Callback which, const char* what) noexcept {
  try {
    c.world().callbackFailed(c, which, what);
  } catch (...) {
    // Out of memory while reporting: nothing better to do than go on.
  }
}

// Held entries inside the tree are emptied before anything is freed, while isChildOf() still has
// transforms to compare; release() skips empty entries.
void World::discard(SceneObject& object) {
  for (auto& r : m_held)
    if (r && r->transform().isChildOf(object.transform())) r = nullptr;
  freeObject(object);
}

void World::registerBehaviour(Behaviour& b) {
  // The slot must equal the behaviour's index in m_behaviours, since passes and freeing find it
  // that way. Compaction updates both together.
  b.m_slot = m_behaviours.size();
  m_behaviours.push_back(&b);
  const std::uint8_t passes = b.frameCallbacks();
  // The top bit carries the drawing-only mark, the rest the slot: slot 5 of a drawing-only class
  // is stored as 0x80000005.
  const auto slot = static_cast<std::uint32_t>(b.m_slot) |
                    (passes & FrameCallbacks::DrawingOnly ? kDrawingSlot : 0);
  // Bit p of the mask selects m_passes[p]. The new slot is the highest so far, so appending keeps
  // each pass ascending, which is creation order.
  for (std::size_t p = 0; p < m_passes.size(); ++p)
    if (passes & (1u << p)) m_passes[p].push_back(slot);
  queueStart(b);
}

void World::queueStart(Behaviour& b) {
  if (b.m_startQueued || b.m_started) return;
  b.m_startQueued = true;
  m_pendingStart.push_back(&b);
}

void World::destroy(SceneObject& object) {
  // Makes a second destroy harmless, and also skips a child already marked through its parent, so
  // nothing is queued twice.
  if (object.m_destroyed) return;
  markDestroyed(object);
  m_destroyedObjects.push_back(&object);
}

void World::markDestroyed(SceneObject& o) {
  o.m_destroyed = true;
  for (Component* c : o.m_components)
    markDestroyed(*c);
  // Children that are already marked were handled by their own destroy(), so their subtrees are
  // not walked again.
  for (Transform* t : o.m_transform.m_children)
    if (!t->object().m_destroyed) markDestroyed(t->object());
}

void World::markDestroyed(Component& c) {
  c.m_destroyed = true;
  if (isBehaviour(c)) {
    auto& b = static_cast<Behaviour&>(c);
    // Ticking, routines and delayed calls stop now, though the object lives on until
    // freeDestroyed(); onDisable and onDestroy are still to come.
    b.m_ticking = false;
    m_scheduler.stopOwnedBy(&b);
    m_scheduler.cancelCalls(&b);
  }
}

void World::destroy(Component& component) {
  if (component.m_destroyed) return;
  // The transform is a member of its object, not a separate allocation, so it can only go together
  // with the object.
  if (&component == &component.object().transform()) {
    Log::error("cannot destroy the transform of \"" + component.object().name + "\"");
    return;
  }
  markDestroyed(component);
  m_destroyedComponents.push_back(&component);
}

void World::freeObject(SceneObject& o) {
  // Children first are detached with the object; free the whole subtree bottom-up.
  const auto children = o.m_transform.m_children;
  for (Transform* t : children)
    freeObject(t->object());
  if (o.m_transform.m_parent) {
    auto& c = o.m_transform.m_parent->m_children;
    c.erase(std::find(c.begin(), c.end(), &o.m_transform));
    o.m_transform.m_parent = nullptr;
  } else {
    detachRoot(o);
  }
  for (Component* c : o.m_components) {
    // Read before the delete below, while the component and its class pointer still exist.
    noteClassChange(*c->m_class);
    if (isBehaviour(*c)) {
      auto& b = static_cast<Behaviour&>(*c);
      // A hole is left instead of erasing, so other behaviours keep their slots and a pass that is
      // running keeps its place.
      m_behaviours[b.m_slot] = nullptr;
      ++m_behaviourHoles;
      m_scheduler.stopOwnedBy(&b);
      m_scheduler.cancelCalls(&b);
    }
  }
  --m_objectCount;
  delete &o;
}

void World::freeDestroyed() {
  // Callbacks first, for the whole batch, while every object still exists; then free.
  while (!m_destroyedObjects.empty() || !m_destroyedComponents.empty()) {
    // Callbacks may destroy more; that lands in the emptied members and is handled by the next
    // round of the outer loop.
    std::vector<SceneObject*> objects;
    objects.swap(m_destroyedObjects);
    std::vector<Component*> components;
    components.swap(m_destroyedComponents);

    std::vector<Component*> ending;
    for (SceneObject* o : objects) {
      std::vector<Component*> all;
      o->getComponentsInChildren(Component::staticClass(), true, all);
      ending.insert(ending.end(), all.begin(), all.end());
    }
    ending.insert(ending.end(), components.begin(), components.end());
    // Every onDisable of the batch comes before the first onDestroy.
    for (Component* c : ending)
      if (isBehaviour(*c)) static_cast<Behaviour*>(c)->refreshEnabled();  // onDisable
    for (Component* c : ending)
      if (c->m_created && c != &c->object().transform()) {
        // Cleared before the call because a component can be listed twice, for example when
        // destroyed alone and then with its object; the second entry is skipped.
        c->m_created = false;
        callGuarded(*c, Callback::Destroy, [c] { c->onDestroy(); });
      }

    for (Component* c : components) {
      SceneObject& o = c->object();
      if (o.m_destroyed) continue;  // freed with its object below
      auto& list = o.m_components;
      list.erase(std::find(list.begin(), list.end(), c));
      o.countClass(c->m_class, -1);
      if (isBehaviour(*c)) {
        auto& b = static_cast<Behaviour&>(*c);
        m_behaviours[b.m_slot] = nullptr;
        ++m_behaviourHoles;
      }
      delete c;
    }
    for (SceneObject* o : objects) {
      // A child destroyed on its own in the same frame goes with its parent.
      bool underDestroyed = false;
      // Queue a child and then its parent, and the child is skipped here, then freed with the
      // parent's subtree.
      for (Transform* p = o->m_transform.m_parent; p; p = p->m_parent)
        if (std::find(objects.begin(), objects.end(), &p->object()) != objects.end())
          underDestroyed = true;
      if (!underDestroyed) freeObject(*o);
    }
  }
  if (!m_unloading.empty()) {
    for (int h : m_unloading) {
      auto it = std::find_if(m_scenes.begin(), m_scenes.end(),
                             [h](const auto& s) { return s->handle == h; });
      if (it != m_scenes.end() && (*it)->roots.empty()) {
        if (m_activeScene == h) m_activeScene = 0;
        m_scenes.erase(it);
      }
    }
    m_unloading.clear();
    // unloadScene() refuses the kept scene, so at least that one is left to become active.
    if (m_activeScene == 0) m_activeScene = m_scenes.front()->handle;
  }
  // Closed up once holes are an eighth of the list: effects come and go every few frames, and
  // each closing walks every behaviour.
  if (m_behaviourHoles > m_behaviours.size() / 8 && m_dispatching == 0) {
    // Each pass's slots follow their behaviours; the freed ones' go.
    constexpr auto kFreed = UINT32_MAX;
    // Maps old slots to new ones: [A, null, B] gives A slot 0 and B slot 1, with moved = {0,
    // kFreed, 1}. kFreed cannot clash with a real slot, which stays below kDrawingSlot.
    std::vector<std::uint32_t> moved(m_behaviours.size(), kFreed);
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < m_behaviours.size(); ++i)
      if (Behaviour* b = m_behaviours[i]) {
        b->m_slot = n;
        moved[i] = n;
        m_behaviours[n++] = b;
      }
    m_behaviours.resize(n);
    for (auto& pass : m_passes) {
      std::size_t k = 0;
      for (const std::uint32_t slot : pass) {
        // The drawing mark is stripped for the lookup and put back afterwards. Writing in place
        // works because k never passes the entry being read, and the order stays ascending.
        const std::uint32_t to = moved[slot & ~kDrawingSlot];
        if (to != kFreed) pass[k++] = to | (slot & kDrawingSlot);
      }
      pass.resize(k);
    }
    m_behaviourHoles = 0;
  }
}

void World::notifyLayerChanged(SceneObject& o) {
  for (FrameSystem* s : m_systems)
    s->layerChanged(o);
}

// --- searches

void World::visit(const std::function<bool(SceneObject&)>& fn, bool includeInactive) const {
  struct Walker {
    const std::function<bool(SceneObject&)>& fn;
    bool includeInactive;
    bool walk(SceneObject& o) const {
      // Returning true skips this object and its subtree but lets the walk go on to its siblings;
      // false ends the whole walk.
      if (!includeInactive && !o.activeInHierarchy()) return true;
      if (!fn(o)) return false;
      for (Transform* t : o.transform().children())
        if (!walk(t->object())) return false;
      return true;
    }
  } w{fn, includeInactive};
  // Scenes and roots are iterated in place, so fn must not add, move or free roots.
  for (auto& s : m_scenes)
    for (SceneObject* r : s->roots)
      if (!w.walk(*r)) return;
}

SceneObject* World::find(std::string_view path) const {
  if (path.empty()) return nullptr;
  // "A/B/C" splits into "A" and the rest "B/C"; without a slash the rest is empty, which ends the
  // descent.
  auto firstPart = [](std::string_view p) { return p.substr(0, p.find('/')); };
  auto rest = [](std::string_view p) {
    const auto i = p.find('/');
    return i == std::string_view::npos ? std::string_view{} : p.substr(i + 1);
  };
  // Takes the first active child that matches each part and does not go back to try a sibling of
  // the same name. Empty parts are skipped, so "A//B" equals "A/B".
  auto descend = [&](SceneObject* o, std::string_view p) -> SceneObject* {
    while (o && !p.empty()) {
      const auto part = firstPart(p);
      p = rest(p);
      if (part.empty()) continue;
      SceneObject* next = nullptr;
      for (Transform* t : o->transform().children())
        if (t->object().name == part && t->object().activeInHierarchy()) {
          next = &t->object();
          break;
        }
      o = next;
    }
    return o;
  };
  if (path[0] == '/') {
    path.remove_prefix(1);
    const auto head = firstPart(path);
    // A root that matches but lacks the rest of the path does not end the search; the next root of
    // that name is tried.
    for (SceneObject* r : roots())
      if (r->name == head && r->activeInHierarchy())
        if (SceneObject* o = descend(r, rest(path))) return o;
    return nullptr;
  }
  const auto head = firstPart(path);
  SceneObject* found = nullptr;
  visit(
      [&](SceneObject& o) {
        if (o.name == head)
          if (SceneObject* f = descend(&o, rest(path))) {
            found = f;
            return false;
          }
        return true;
      },
      false);
  return found;
}

SceneObject* World::findWithTag(const std::string& tag) const {
  SceneObject* found = nullptr;
  visit(
      [&](SceneObject& o) {
        if (o.tag == tag) {
          found = &o;
          return false;
        }
        return true;
      },
      false);
  return found;
}

std::vector<SceneObject*> World::findObjectsWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  visit(
      [&](SceneObject& o) {
        if (o.tag == tag) out.push_back(&o);
        return true;
      },
      false);
  return out;
}

void World::noteClassChange(const ClassInfo& type) {
  // Counting up the base chain means a search cached for a base class also notices its subclasses
  // coming and going.
  for (const ClassInfo* c = &type; c; c = c->parent)
    ++m_classChanges[c];
}

std::uint64_t World::changesOf(const ClassInfo& type) const {
  // Both only grow, so their sum changes whenever either does.
  const auto it = m_classChanges.find(&type);
  return m_orderChanges + (it == m_classChanges.end() ? 0 : it->second);
}

Component* World::findObjectOfType(const ClassInfo& type, bool includeInactive) const {
  Component* found = nullptr;
  visit(
      [&](SceneObject& o) {
        found = o.getComponent(type);
        return found == nullptr;
      },
      includeInactive);
  return found;
}

std::vector<Component*> World::findObjectsOfType(const ClassInfo& type,
                                                 bool includeInactive) const {
  std::vector<Component*> out;
  visit(
      [&](SceneObject& o) {
        for (Component* c : o.components())
          if (c->classInfo().isA(type)) out.push_back(c);
        return true;
      },
      includeInactive);
  return out;
}

// --- frame

void World::addSystem(FrameSystem* system) {
  // Adding a system twice has no effect, and the order of adding is the order of calls in each
  // stage of tick(). The frame loops iterate m_systems directly, so it must not change from inside
  // a system's call.
  if (std::find(m_systems.begin(), m_systems.end(), system) == m_systems.end())
    m_systems.push_back(system);
}

void World::removeSystem(FrameSystem* system) {
  std::erase(m_systems, system);
}

template <class F>
void World::dispatch(Callback which, std::uint8_t pass, F&& f) {
  // Behaviours added during the loop are not started yet, so they are skipped by m_ticking.
  const auto& slots = m_passes[static_cast<std::size_t>(std::countr_zero(pass))];
  // Blocks compaction while the loop runs; a callback that flushes destroyed objects would
  // otherwise renumber the slots being read.
  ++m_dispatching;
  const std::uint32_t skipped = m_drawing ? 0 : kDrawingSlot;
  // Indexed, with the size read anew each time, because a callback may create behaviours and make
  // the list reallocate.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] & skipped) continue;
    Behaviour* b = m_behaviours[slots[i] & ~kDrawingSlot];
    if (b && b->m_ticking) callGuarded(*b, which, [&] { f(*b); });
  }
  --m_dispatching;
}

void World::runStarts() {
  if (m_pendingStart.empty()) return;
  std::vector<Ref<Behaviour>> pending;
  pending.swap(m_pendingStart);
  // In the order the behaviours were made, as they would stand had none ever left the queue.
  auto slot = [](const Ref<Behaviour>& r) {
    const Behaviour* b = r.get();
    // Freed behaviours sort to the end, where the loop below skips them.
    return b ? b->m_slot : SIZE_MAX;
  };
  std::stable_sort(pending.begin(), pending.end(),
                   [&](const auto& a, const auto& b) { return slot(a) < slot(b); });
  for (std::size_t i = 0; i < pending.size(); ++i) {
    Behaviour* b = pending[i].get();
    if (!b) continue;
    // Cleared before the test, so a behaviour dropped here can be queued again once it is enabled.
    b->m_startQueued = false;
    // Inactive or disabled ones leave the queue; enabling queues them again.
    if (b->m_destroyed || !b->m_enableCalled) continue;
    // Set before the call, so queueStart() ignores this behaviour from now on and an onStart that
    // throws is not repeated.
    b->m_started = true;
    b->m_ticking = true;
    callGuarded(*b, Callback::Start, [b] { b->onStart(); });
  }
}

void World::tick(double realDelta) {
  m_clock.beginFrame(realDelta);
  const float dt = m_clock.deltaTime();
  for (FrameSystem* s : m_systems)
    s->beginFrame(dt);

  // Behaviours created after this point wait for the next frame's onStart, and do not tick before
  // it.
  runStarts();

  while (m_clock.stepDue()) {
    m_clock.beginStep();
    dispatch(Callback::FixedUpdate, FrameCallbacks::FixedUpdate,
             [](Behaviour& b) { b.onFixedUpdate(); });
    for (FrameSystem* s : m_systems)
      s->physicsStep(m_clock.fixedDeltaTime());
    m_clock.endStep();
  }

  dispatch(Callback::Update, FrameCallbacks::Update, [](Behaviour& b) { b.onUpdate(); });
  m_scheduler.resumeDue();
  m_scheduler.runDueCalls();

  for (FrameSystem* s : m_systems)
    s->animate(dt);

  dispatch(Callback::LateUpdate, FrameCallbacks::LateUpdate,
           [](Behaviour& b) { b.onLateUpdate(); });

  for (FrameSystem* s : m_systems)
    s->render();
  dispatch(Callback::Gui, FrameCallbacks::Gui, [](Behaviour& b) { b.onGui(); });
  for (FrameSystem* s : m_systems)
    s->endFrame();

  freeDestroyed();
  if (!m_endOfFrame.empty()) {
    std::vector<std::function<void()>> actions;
    // Swapped out first, so an action that queues another leaves it for the next frame.
    actions.swap(m_endOfFrame);
    for (auto& a : actions)
      a();
    // Frees what the actions themselves destroyed, without waiting for another frame.
    freeDestroyed();
  }
}

void World::applicationQuit() {
  // No pass list exists for this callback, so all slots are walked, under the same guard against
  // renumbering. Behaviours that are not ticking, such as those not yet started, are left out.
  ++m_dispatching;
  for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
    Behaviour* b = m_behaviours[i];
    if (b && b->m_ticking)
      callGuarded(*b, Callback::ApplicationQuit, [b] { b->onApplicationQuit(); });
  }
  --m_dispatching;
}

}  // namespace zf
