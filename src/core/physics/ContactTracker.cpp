/*
 * Sorts a step's reports by pair, merges them with the sorted pairs of the previous step and
 * writes the differences down as events before any callback runs. Each event then goes to the
 * lower id's side first and to the higher id's side second, with normals and velocity turned to
 * suit the receiver. m_touching is what carries over from step to step; the other lists are
 * refilled as a step is handled.
 */
#include "core/physics/ContactTracker.h"

#include <algorithm>

#include "core/object/Callback.h"
#include "core/object/SceneObject.h"
#include "core/physics/Collider.h"
#include "core/physics/Rigidbody.h"

namespace zf {

namespace {
// Orders by key, then solid contacts before trigger overlaps, as false sorts before true. The sort
// and the merge in end() must share this order, or the merge would miss matching pairs.
bool before(std::uint64_t ka, bool ta, std::uint64_t kb, bool tb) {
  return ka != kb ? ka < kb : ta < tb;
}

// The class test also makes the later static_cast to Behaviour valid.
bool receivesContacts(const Component& c) {
  return (c.frameCallbacks() & FrameCallbacks::Contacts) &&
         c.classInfo().isA(Behaviour::staticClass());
}
}  // namespace

SceneObject& Collision::object() const {
  return collider->object();
}
Transform& Collision::transform() const {
  return collider->transform();
}

void ContactTracker::begin() {
  m_reports.clear();
  m_points.clear();
}

ContactPoint* ContactTracker::addPair(Collider& a, Collider& b, bool trigger, Vec3 relativeVelocity,
                                      int pointCount) {
  // Storing the lower id first gives (a, b) and (b, a) the same key; the flag remembers that the
  // caller's data is seen from the other side.
  const bool swapped = b.id() < a.id();
  Collider* lo = swapped ? &b : &a;
  Collider* hi = swapped ? &a : &b;
  const auto first = static_cast<std::uint32_t>(m_points.size());
  const auto n = static_cast<std::uint32_t>(pointCount < 0 ? 0 : pointCount);
  // Ids 3 and 7 give (3 << 32) | 7 in either order, so keys sort by the lower id and then by the
  // higher. The id is widened before the shift, which would not fit in 32 bits.
  m_reports.push_back({(std::uint64_t(lo->id()) << 32) | hi->id(), lo, hi, trigger, swapped,
                       relativeVelocity, first, n});
  // Growing may move the buffer, so the returned pointer is good only until the next addPair().
  // Reports keep indices for the same reason.
  m_points.resize(m_points.size() + n);
  return m_points.data() + first;
}

void ContactTracker::end() {
  // Everything from the lower id's side.
  for (Report& r : m_reports) {
    // Turned here and not in addPair(), because the caller fills in the points only after that
    // call has returned.
    if (r.swapped) {
      r.relativeVelocity = -r.relativeVelocity;
      for (std::uint32_t i = 0; i < r.count; ++i)
        m_points[r.first + i].normal = -m_points[r.first + i].normal;
    }
    for (std::uint32_t i = 0; i < r.count; ++i) {
      m_points[r.first + i].thisCollider = r.a;
      m_points[r.first + i].otherCollider = r.b;
    }
  }
  std::sort(m_reports.begin(), m_reports.end(), [](const Report& x, const Report& y) {
    if (x.key != y.key || x.trigger != y.trigger) return before(x.key, x.trigger, y.key, y.trigger);
    // std::sort is not stable; comparing where the points start keeps a pair's points in the order
    // they were reported.
    return x.first < y.first;
  });

  m_next.clear();
  m_events.clear();
  std::size_t p = 0;  // into m_touching
  // A merge of two sorted lists. If pairs 1-2 and 1-3 touched before and 1-3 and 2-3 touch now,
  // 1-2 is passed over and exits, 1-3 matches and stays, and 2-3 finds no partner and enters.
  for (std::size_t i = 0; i < m_reports.size();) {
    const Report& r = m_reports[i];
    std::size_t j = i + 1;
    // Gathers all reports of one pair, so that it makes a single event however many calls its
    // points came in.
    while (j < m_reports.size() && m_reports[j].key == r.key && m_reports[j].trigger == r.trigger)
      ++j;
    const Touch t{r.key, r.trigger, r.a, r.b};
    while (p < m_touching.size() &&
           before(m_touching[p].key, m_touching[p].trigger, t.key, t.trigger))
      m_events.push_back({Phase::Exit, m_touching[p++]});
    Phase phase = Phase::Enter;
    if (p < m_touching.size() && m_touching[p].key == t.key && m_touching[p].trigger == t.trigger) {
      phase = Phase::Stay;
      ++p;
    }
    m_events.push_back(
        {phase, t, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j - i)});
    m_next.push_back(t);
    i = j;
  }
  // What remains sorts after every current report, so it has no match and exits.
  while (p < m_touching.size())
    m_events.push_back({Phase::Exit, m_touching[p++]});
  // Done before the callbacks: a forget() made during one then edits the new list, while the loop
  // below walks m_events, which holds its own copies.
  m_touching.swap(m_next);

  m_receivers.clear();
  m_receiverAt.clear();
  for (const Event& e : m_events)
    deliver(e);
}

// The list is read anew at each call: a callback may add components (those past the size the
// receivers were found at are looked at one by one, and found with the rest at the next call).
template <class F>
void ContactTracker::callReceivers(SceneObject& o, F&& call) {
  const auto& list = o.components();
  auto [it, added] = m_receivers.try_emplace(&o, Receivers{});
  Receivers& r = it->second;
  // A changed list size means the stored indices may be wrong, so the object is scanned again. The
  // new indices go at the end of m_receiverAt, and the old ones lie unused until the next step.
  if (added || r.listSize != list.size()) {
    r = {list.size(), static_cast<std::uint32_t>(m_receiverAt.size()), 0};
    for (std::size_t i = 0; i < list.size(); ++i)
      if (receivesContacts(*list[i])) m_receiverAt.push_back(static_cast<std::uint32_t>(i));
    r.count = static_cast<std::uint32_t>(m_receiverAt.size()) - r.first;
  }
  auto callAt = [&](std::size_t i) {
    // An earlier callback may have shortened or changed the list, so index and type are checked
    // again before the cast.
    if (i >= list.size() || !receivesContacts(*list[i])) return;
    auto* b = static_cast<Behaviour*>(list[i]);
    if (b->isActiveAndEnabled() && !b->destroyed() && o.activeInHierarchy()) call(*b);
  };
  for (std::uint32_t k = r.first; k < r.first + r.count; ++k)
    callAt(m_receiverAt[k]);
  for (std::size_t i = r.listSize; i < list.size(); ++i)
    callAt(i);
}

void ContactTracker::deliver(const Event& e) {
  Collider& a = *e.touch.a;
  Collider& b = *e.touch.b;
  if (!a.inSimulation() || !b.inSimulation()) return;  // left during an earlier callback
  deliverSide(e, a, b, false);
  if (!a.inSimulation() || !b.inSimulation()) return;
  deliverSide(e, b, a, true);
}

void ContactTracker::deliverSide(const Event& e, Collider& self, Collider& other, bool flip) {
  SceneObject* targets[2] = {&self.object(), nullptr};
  // The body's object is added only when it differs from the collider's own; otherwise its
  // behaviours would be called twice.
  if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->object() != targets[0])
    targets[1] = &rb->object();

  // Each call checks again: a callback may take either collider out of the simulation.
  auto toTargets = [&](auto&& call) {
    for (SceneObject* o : targets) {
      if (!o) continue;
      callReceivers(*o, [&](Behaviour& bh) {
        if (other.inSimulation() && self.inSimulation()) call(bh);
      });
    }
  };

  if (e.touch.trigger) {
    toTargets([&](Behaviour& bh) {
      switch (e.phase) {
        case Phase::Enter:
          callGuarded(bh, Callback::TriggerEnter, [&] { bh.onTriggerEnter(other); });
          break;
        case Phase::Stay:
          callGuarded(bh, Callback::TriggerStay, [&] { bh.onTriggerStay(other); });
          break;
        case Phase::Exit:
          callGuarded(bh, Callback::TriggerExit, [&] { bh.onTriggerExit(other); });
          break;
      }
    });
    return;
  }

  Collision c;
  c.collider = &other;
  c.rigidbody = other.attachedRigidbody();
  m_scratch.clear();
  // An exit has a reportCount of 0, so the loop is skipped and the callback sees no contacts and a
  // zero relative velocity.
  for (std::uint32_t r = e.firstReport; r < e.firstReport + e.reportCount; ++r) {
    const Report& rep = m_reports[r];
    // The velocity comes from the pair's first report alone, while the points of all its reports
    // are joined.
    if (r == e.firstReport)
      c.relativeVelocity = flip ? -rep.relativeVelocity : rep.relativeVelocity;
    for (std::uint32_t i = 0; i < rep.count; ++i) {
      // A copy, since the other side reads the same stored points and needs them unflipped.
      ContactPoint cp = m_points[rep.first + i];
      if (flip) {
        cp.normal = -cp.normal;
        std::swap(cp.thisCollider, cp.otherCollider);
      }
      m_scratch.push_back(cp);
    }
  }
  // A view into m_scratch, which the next solid delivery overwrites; a behaviour that wants the
  // points later must copy them.
  c.contacts = m_scratch;
  toTargets([&](Behaviour& bh) {
    switch (e.phase) {
      case Phase::Enter:
        callGuarded(bh, Callback::CollisionEnter, [&] { bh.onCollisionEnter(c); });
        break;
      case Phase::Stay:
        callGuarded(bh, Callback::CollisionStay, [&] { bh.onCollisionStay(c); });
        break;
      case Phase::Exit:
        callGuarded(bh, Callback::CollisionExit, [&] { bh.onCollisionExit(c); });
        break;
    }
  });
}

void ContactTracker::forget(const Collider& c) {
  // Without the old entry, a pair that touches again counts as new and gets an enter.
  std::erase_if(m_touching, [&](const Touch& t) { return t.a == &c || t.b == &c; });
}

void ContactTracker::clear() {
  m_receivers.clear();
  m_receiverAt.clear();
  m_touching.clear();
  m_reports.clear();
  m_points.clear();
}

}  // namespace zf
