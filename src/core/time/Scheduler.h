#pragma once
// Runs timed routines and delayed / repeating calls on scaled game time. Owned by the world;
// the frame resumes what is due once per frame, after the frame ticks. A waiting routine costs
// nothing per frame until it is due (one look at the top of a heap).
//
// Owners are opaque keys (the behaviour that started them): stopping an owner stops its
// routines; cancelling an owner's calls drops its delayed calls.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/time/Clock.h"
#include "core/time/Routine.h"

namespace zf {

using CallId = std::uint64_t;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : m_clock(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Starts a routine and runs it at once up to its first wait. Returns its id (which may
  // already be finished).
  RoutineId start(Routine routine, const void* owner);
  void stop(RoutineId id);
  void stopOwnedBy(const void* owner);
  bool running(RoutineId id) const;
  std::size_t routineCount() const { return m_liveRoutines; }

  // For awaiters: suspend the routine until due / next frame / woken.
  void waitSeconds(RoutineId id, double duration);
  void waitNextFrame(RoutineId id);
  void park(RoutineId id);
  // Wakes a parked routine; it resumes at the next routine step. Stale ids are ignored.
  void wake(RoutineId id);
  // Runs `child` for the waiting `parent`; false when the child ended at once.
  bool startChild(Routine::Handle child, RoutineId parent);

  // Delayed call after `delay` seconds; with `period` > 0 it repeats.
  CallId invoke(const void* owner, std::function<void()> fn, double delay, double period = 0,
                std::string name = {});
  void cancelCalls(const void* owner);
  void cancelCalls(const void* owner, const std::string& name);
  bool invoking(const void* owner, const std::string& name = {}) const;

  // Frame step: routines waiting for this frame or whose wait ran out, then due calls.
  void resumeDue();
  void runDueCalls();

 private:
  enum class State : std::uint8_t { Free, Ready, Timed, NextFrame, Parked, Woken, Child };
  struct Entry {
    Routine::Handle handle;
    const void* owner = nullptr;
    std::uint32_t generation = 1;
    State state = State::Free;
    bool running = false;
    bool stopRequested = false;
    RoutineId parent = 0;  // resumed when this one ends
    RoutineId child = 0;   // stopped when this one is stopped
  };
  // Something due at a scaled time; it never runs in the frame that queued it.
  struct Due {
    double at;
    std::uint64_t seq;
    std::uint64_t id;
    std::int64_t frame;
    bool operator>(const Due& o) const { return at != o.at ? at > o.at : seq > o.seq; }
  };
  struct Call {
    const void* owner = nullptr;
    std::function<void()> fn;
    double period = 0;
    std::string name;
    std::uint32_t generation = 1;
    bool live = false;
  };

  Entry* entry(RoutineId id);
  const Entry* entry(RoutineId id) const;
  RoutineId allocate(Routine::Handle h, const void* owner);
  void resume(RoutineId id);
  void finish(RoutineId id);
  void release(RoutineId id);
  void pushDue(std::vector<Due>& heap, double at, std::uint64_t id);
  static void popDue(std::vector<Due>& heap);

  const Clock& m_clock;
  std::vector<Entry> m_entries;
  std::vector<std::uint32_t> m_freeEntries;
  std::size_t m_liveRoutines = 0;
  std::vector<Due> m_timed;
  struct Queued {
    RoutineId id;
    std::int64_t frame;
  };
  std::vector<Queued> m_nextFrame;
  std::unordered_map<const void*, std::vector<RoutineId>> m_byOwner;

  std::vector<Call> m_calls;
  std::vector<std::uint32_t> m_freeCalls;
  std::vector<Due> m_dueCalls;
  std::uint64_t m_seq = 0;
};

}  // namespace zf
