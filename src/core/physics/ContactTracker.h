#pragma once
// Turns the touching collider pairs of each physics step into enter / stay / exit callbacks.
// The physics server reports every touching pair after a step (begin, addPair..., end); end()
// compares them with the previous step's and calls, in pair order (by collider id), both sides:
// the behaviours of each collider's object and, when it differs, of its rigid body's object.
//
// A collider that leaves the simulation is forgotten: its pairs end without an exit, and pairs
// of a collider that leaves during the callbacks get no further calls in that step.
//
// Only behaviours that override a contact callback are called (FrameCallbacks::Contacts); each
// object's are found once a step, so a step costs in proportion to its pairs, however many
// components (colliders) the objects hold.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/physics/Collision.h"

namespace zf {

class ContactTracker {
 public:
  void begin();
  // A touching pair; returns `pointCount` contact points to fill, from a's side (normals toward
  // a). Points of one pair may come in several calls; they are joined. Triggers pass no points.
  ContactPoint* addPair(Collider& a, Collider& b, bool trigger, Vec3 relativeVelocity,
                        int pointCount);
  void end();

  void forget(const Collider& c);
  void clear();
  std::size_t touchingCount() const { return m_touching.size(); }

 private:
  struct Report {
    std::uint64_t key;
    Collider* a;
    Collider* b;
    bool trigger;
    bool swapped;
    Vec3 relativeVelocity;
    std::uint32_t first, count;
  };
  struct Touch {
    std::uint64_t key;
    bool trigger;
    Collider* a;
    Collider* b;
  };
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    Phase phase;
    Touch touch;
    std::uint32_t firstReport = 0, reportCount = 0;
  };

  // Where an object's contact receivers are in m_receiverAt: its component list's indices.
  struct Receivers {
    std::size_t listSize;  // the list's size when they were found
    std::uint32_t first, count;
  };

  void deliver(const Event& e);
  void deliverSide(const Event& e, Collider& self, Collider& other, bool flip);
  template <class F>
  void callReceivers(SceneObject& o, F&& call);

  std::vector<Report> m_reports;
  std::vector<ContactPoint> m_points;
  std::vector<Touch> m_touching;  // previous step, sorted by key
  std::vector<Touch> m_next;
  std::vector<Event> m_events;
  std::vector<ContactPoint> m_scratch;
  std::unordered_map<const SceneObject*, Receivers> m_receivers;  // this step's
  std::vector<std::uint32_t> m_receiverAt;
};

}  // namespace zf
