/*
 * Keeps routines in one table and delayed calls in another, and runs what is due. An awaiter puts
 * its routine into the timed heap, the next-frame queue or the parked state; resumeDue() picks it
 * up, and resume() runs it to its next wait, its end or a requested stop. The queues hold ids, not
 * pointers, so an item whose routine or call is gone is recognised by its generation and skipped.
 * Resumed code may start or stop others, so table entries are looked up again after it ran.
 */
#include "core/time/Scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/log/Log.h"

namespace zf {

namespace {
// Summed frame times carry rounding; a wait of 1 s at 60 frames a second ends on frame 60.
constexpr double kSlack = 1e-6;

std::uint32_t indexOf(std::uint64_t id) {
  return static_cast<std::uint32_t>(id & 0xffffffffu) - 1;
}
std::uint32_t generationOf(std::uint64_t id) {
  return static_cast<std::uint32_t>(id >> 32);
}
// The generation fills the high half and index + 1 the low half, so no slot yields id 0: slot 0 in
// generation 1 gives 0x100000001.
std::uint64_t makeId(std::uint32_t index, std::uint32_t generation) {
  return (static_cast<std::uint64_t>(generation) << 32) | (index + 1);
}
}  // namespace

// --- Routine pieces that need the scheduler

void Routine::promise_type::unhandled_exception() {
  // The exception ends here. The coroutine then reaches its final suspend, so resume() finishes it
  // like a normal end and a waiting parent goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::error("routine ended by an exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (m_handle) m_handle.destroy();
    m_handle = std::exchange(o.m_handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (m_handle) m_handle.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  auto& p = parent.promise();
  // False lets the parent run on without suspending, which is the case when the child ended at
  // once.
  return p.scheduler->startChild(std::exchange(child, {}), p.id);
}

void seconds::await_suspend(Routine::Handle h) {
  h.promise().scheduler->waitSeconds(h.promise().id, duration);
}

void nextFrame::await_suspend(Routine::Handle h) {
  h.promise().scheduler->waitNextFrame(h.promise().id);
}

// --- Scheduler

Scheduler::~Scheduler() {
  for (auto& e : m_entries)
    if (e.state != State::Free && e.handle) e.handle.destroy();
}

// Turns an id into its slot, or null when the routine is gone or the slot has been reused. The
// pointer holds only until allocate() grows the table.
Scheduler::Entry* Scheduler::entry(RoutineId id) {
  if (id == 0) return nullptr;
  const auto i = indexOf(id);
  if (i >= m_entries.size()) return nullptr;
  Entry& e = m_entries[i];
  return (e.state != State::Free && e.generation == generationOf(id)) ? &e : nullptr;
}

const Scheduler::Entry* Scheduler::entry(RoutineId id) const {
  return const_cast<Scheduler*>(this)->entry(id);
}

RoutineId Scheduler::allocate(Routine::Handle h, const void* owner) {
  std::uint32_t i;
  if (!m_freeEntries.empty()) {
    i = m_freeEntries.back();
    m_freeEntries.pop_back();
  } else {
    i = static_cast<std::uint32_t>(m_entries.size());
    m_entries.emplace_back();
  }
  Entry& e = m_entries[i];
  e.handle = h;
  e.owner = owner;
  e.state = State::Ready;
  e.running = e.stopRequested = false;
  e.parent = e.child = 0;
  const RoutineId id = makeId(i, e.generation);
  h.promise().scheduler = this;
  h.promise().id = id;
  // Children are listed under their parent's owner too, so stopOwnedBy() reaches them.
  m_byOwner[owner].push_back(id);
  ++m_liveRoutines;
  return id;
}

RoutineId Scheduler::start(Routine routine, const void* owner) {
  auto h = routine.release();
  if (!h) return 0;
  const RoutineId id = allocate(h, owner);
  resume(id);
  return id;
}

// Takes over the child's frame and runs it to its first wait while the parent is still marked
// running. If the child ends in that time, finish() leaves the running parent alone and the false
// returned here lets it continue; otherwise finish() resumes it later.
bool Scheduler::startChild(Routine::Handle child, RoutineId parentId) {
  Entry* parent = entry(parentId);
  if (!child || !parent) {
    if (child) child.destroy();
    return false;
  }
  const RoutineId id = allocate(child, parent->owner);
  parent = entry(parentId);  // allocate may have moved the table
  parent->state = State::Child;
  parent->child = id;
  entry(id)->parent = parentId;
  resume(id);
  parent = entry(parentId);
  // Stopped from inside the child: suspend, and resume() releases the frame.
  if (parent->stopRequested || entry(id)) return true;
  parent->state = State::Ready;
  parent->child = 0;
  return false;
}

void Scheduler::resume(RoutineId id) {
  Entry* e = entry(id);
  if (!e) return;
  // Ready until the routine waits again: the awaiter it reaches next sets the new state.
  e->state = State::Ready;
  e->running = true;
  auto h = e->handle;
  h.resume();
  e = entry(id);  // the table may have grown while it ran
  // stop() only marks a running routine, so its entry is still there.
  e->running = false;
  if (e->stopRequested) {
    release(id);
  } else if (h.done()) {
    finish(id);
  }
}

void Scheduler::finish(RoutineId id) {
  // Read before release(), after which the id no longer finds the entry.
  const RoutineId parentId = entry(id)->parent;
  release(id);
  Entry* parent = entry(parentId);
  // A running parent is still inside startChild(), which lets it go on by itself.
  if (parent && parent->state == State::Child && !parent->running) {
    parent->child = 0;
    resume(parentId);
  }
}

void Scheduler::release(RoutineId id) {
  Entry* e = entry(id);
  if (!e) return;
  e->handle.destroy();
  e->handle = {};
  auto it = m_byOwner.find(e->owner);
  if (it != m_byOwner.end()) {
    auto& ids = it->second;
    auto pos = std::find(ids.begin(), ids.end(), id);
    if (pos != ids.end()) {
      *pos = ids.back();
      ids.pop_back();
    }
    if (ids.empty()) m_byOwner.erase(it);
  }
  e->state = State::Free;
  // From here on the old id matches nothing, including copies left in the heap, a queue or a
  // waiter list.
  ++e->generation;
  if (e->generation == 0) e->generation = 1;
  m_freeEntries.push_back(indexOf(id));
  --m_liveRoutines;
}

// Stops the child first, then the routine itself. One that is suspended is released at once.
void Scheduler::stop(RoutineId id) {
  Entry* e = entry(id);
  if (!e) return;
  if (e->child) {
    const RoutineId child = e->child;
    e->child = 0;
    e->state = State::Ready;  // so the child's end does not resume it
    stop(child);
    e = entry(id);
  }
  // A frame cannot be destroyed while its own code runs; resume() releases it when it next gives
  // up control.
  if (e->running) {
    e->stopRequested = true;
    return;
  }
  const RoutineId parentId = e->parent;
  release(id);
  // A parent waiting on a stopped child goes on at the next routine step.
  if (Entry* parent = entry(parentId); parent && parent->state == State::Child) {
    parent->child = 0;
    parent->state = State::Woken;
    m_nextFrame.push_back({parentId, m_clock.frameCount()});
  }
}

void Scheduler::stopOwnedBy(const void* owner) {
  auto it = m_byOwner.find(owner);
  if (it == m_byOwner.end()) return;
  // A copy, because each stop() takes ids out of the owner's list and may erase it. Ids already
  // released along with a parent are ignored.
  const std::vector<RoutineId> ids = it->second;
  for (RoutineId id : ids) {
    if (Entry* e = entry(id)) e->parent = 0;  // its parent is stopped too
  }
  for (RoutineId id : ids)
    stop(id);
}

bool Scheduler::running(RoutineId id) const {
  const Entry* e = entry(id);
  // False as soon as a stop is requested, even while the routine still runs to its next
  // suspension.
  return e && !e->stopRequested;
}

void Scheduler::pushDue(std::vector<Due>& heap, double at, std::uint64_t id) {
  // The sequence number keeps items due at the same time in the order they were queued; the frame
  // number holds them back until a later frame.
  heap.push_back({at, m_seq++, id, m_clock.frameCount()});
  // std::greater turns the standard max-heap around, so the earliest item is at the front.
  std::push_heap(heap.begin(), heap.end(), std::greater<>{});
}

void Scheduler::popDue(std::vector<Due>& heap) {
  std::pop_heap(heap.begin(), heap.end(), std::greater<>{});
  heap.pop_back();
}

void Scheduler::waitSeconds(RoutineId id, double duration) {
  Entry* e = entry(id);
  if (!e) return;
  e->state = State::Timed;
  pushDue(m_timed, m_clock.timeExact() + duration, id);
}

void Scheduler::waitNextFrame(RoutineId id) {
  Entry* e = entry(id);
  if (!e) return;
  e->state = State::NextFrame;
  m_nextFrame.push_back({id, m_clock.frameCount()});
}

void Scheduler::park(RoutineId id) {
  // A parked routine is in no queue; wake() puts it into one.
  if (Entry* e = entry(id)) e->state = State::Parked;
}

void Scheduler::wake(RoutineId id) {
  Entry* e = entry(id);
  // A second wake() finds the state Woken and does nothing, so the routine is queued once.
  if (!e || e->state != State::Parked) return;
  e->state = State::Woken;
  m_nextFrame.push_back({id, m_clock.frameCount()});
}

void Scheduler::resumeDue() {
  const std::int64_t frame = m_clock.frameCount();
  if (!m_nextFrame.empty()) {
    std::vector<Queued> queued;
    // Routines resumed below may queue themselves again, which would otherwise change the list
    // being walked.
    queued.swap(m_nextFrame);
    for (std::size_t i = 0; i < queued.size(); ++i) {
      const Queued q = queued[i];
      if (q.frame >= frame) {
        m_nextFrame.push_back(q);  // queued during this frame: its turn is the next one
        continue;
      }
      Entry* e = entry(q.id);
      // The routine may have been stopped since it was queued, even by one resumed earlier in this
      // loop.
      if (e && (e->state == State::NextFrame || e->state == State::Woken)) resume(q.id);
    }
  }
  const double now = m_clock.timeExact() + kSlack;
  // Entries pushed while this loop runs belong to this frame and wait for the next; set them
  // aside rather than letting them block the heap.
  std::vector<Due> later;
  while (!m_timed.empty() && m_timed.front().at <= now) {
    const Due d = m_timed.front();
    popDue(m_timed);
    // With the time at 2.0 in frame 7, seconds(0) is due at 2.0 already, yet it is set aside here
    // and runs in frame 8.
    if (d.frame >= frame) {
      later.push_back(d);
      continue;
    }
    Entry* e = entry(d.id);
    if (e && e->state == State::Timed) resume(d.id);
  }
  for (const Due& d : later) {
    m_timed.push_back(d);
    std::push_heap(m_timed.begin(), m_timed.end(), std::greater<>{});
  }
}

CallId Scheduler::invoke(const void* owner, std::function<void()> fn, double delay, double period,
                         std::string name) {
  std::uint32_t i;
  if (!m_freeCalls.empty()) {
    i = m_freeCalls.back();
    m_freeCalls.pop_back();
  } else {
    i = static_cast<std::uint32_t>(m_calls.size());
    m_calls.emplace_back();
  }
  Call& c = m_calls[i];
  c.owner = owner;
  c.fn = std::move(fn);
  c.period = period;
  c.name = std::move(name);
  c.live = true;
  const CallId id = makeId(i, c.generation);
  pushDue(m_dueCalls, m_clock.timeExact() + delay, id);
  return id;
}

namespace {
// A template because Call is private to Scheduler and cannot be named here. Clearing fn frees what
// it captured; the heap item stays behind and runDueCalls() skips it by its generation.
template <class C>
void dropCall(C& c, std::vector<std::uint32_t>& freeList, std::uint32_t index) {
  c.live = false;
  c.fn = nullptr;
  ++c.generation;
  if (c.generation == 0) c.generation = 1;
  freeList.push_back(index);
}
}  // namespace

void Scheduler::cancelCalls(const void* owner) {
  for (std::uint32_t i = 0; i < m_calls.size(); ++i)
    if (m_calls[i].live && m_calls[i].owner == owner) dropCall(m_calls[i], m_freeCalls, i);
}

void Scheduler::cancelCalls(const void* owner, const std::string& name) {
  for (std::uint32_t i = 0; i < m_calls.size(); ++i)
    if (m_calls[i].live && m_calls[i].owner == owner && m_calls[i].name == name)
      dropCall(m_calls[i], m_freeCalls, i);
}

bool Scheduler::invoking(const void* owner, const std::string& name) const {
  // An empty name matches any call of the owner. A one-shot call still counts while its function
  // runs, as it is dropped afterwards.
  for (const Call& c : m_calls)
    if (c.live && c.owner == owner && (name.empty() || c.name == name)) return true;
  return false;
}

void Scheduler::runDueCalls() {
  const std::int64_t frame = m_clock.frameCount();
  const double now = m_clock.timeExact() + kSlack;
  std::vector<Due> later;
  while (!m_dueCalls.empty() && m_dueCalls.front().at <= now) {
    const Due d = m_dueCalls.front();
    popDue(m_dueCalls);
    if (d.frame >= frame) {
      later.push_back(d);
      continue;
    }
    const std::uint32_t i = indexOf(d.id);
    // The call was cancelled, and its slot may already hold another one.
    if (i >= m_calls.size() || !m_calls[i].live || m_calls[i].generation != generationOf(d.id))
      continue;
    // Starting a call may move the table and cancelling clears the stored function, so a copy is
    // run.
    auto fn = m_calls[i].fn;  // the call may cancel itself or start others
    try {
      fn();
    } catch (const std::exception& e) {
      Log::error(std::string("delayed call ended by an exception: ") + e.what());
    }
    Call& c = m_calls[i];
    // Cancelled from inside its own function: it must neither repeat nor be dropped twice.
    if (!c.live || c.generation != generationOf(d.id)) continue;
    if (c.period > 0) {
      // Counted from the due time, not from now, so lateness does not add up: due at 2.0 with
      // period 0.5 and run at 2.1, it is next due at 2.5. It runs at most once a frame, even when
      // several periods have passed.
      later.push_back({d.at + c.period, m_seq++, d.id, frame});
    } else {
      dropCall(c, m_freeCalls, i);
    }
  }
  for (const Due& d : later) {
    m_dueCalls.push_back(d);
    std::push_heap(m_dueCalls.begin(), m_dueCalls.end(), std::greater<>{});
  }
}

}  // namespace zf
