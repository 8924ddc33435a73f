/*
 * Requests wait in one list in the order they were added, each with the callback that takes its
 * answer. Whether one is due is worked out on demand from its resolved flag and the held kinds, so
 * hold() also affects requests already queued. deliver() removes each due entry and then calls its
 * callback, which may use this queue again.
 */
#include "platform/sim/HostRequests.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/log/Log.h"

namespace zf {

namespace {
unsigned bit(HostRequestKind kind) {
  // Reward, the first kind, gives 1 and Login, the fifth, gives 16.
  return 1u << static_cast<unsigned>(kind);
}
}  // namespace

void HostRequests::hold(HostRequestKind kind, bool held) {
  if (held) {
    m_held |= bit(kind);
  } else {
    m_held &= ~bit(kind);
  }
}

bool HostRequests::holds(HostRequestKind kind) const {
  return (m_held & bit(kind)) != 0;
}

std::uint64_t HostRequests::add(HostRequest request, Deliver deliver, const void* owner) {
  request.id = m_nextId++;
  const std::uint64_t id = request.id;
  m_entries.push_back({std::move(request), std::move(deliver), owner, false});
  return id;
}

std::vector<HostRequest> HostRequests::pending() const {
  std::vector<HostRequest> out;
  for (const Entry& e : m_entries)
    if (!due(e)) out.push_back(e.request);
  return out;
}

bool HostRequests::resolve(std::uint64_t id) {
  for (Entry& e : m_entries) {
    if (e.request.id != id) continue;
    e.resolved = true;
    return true;
  }
  return false;
}

bool HostRequests::resolve(std::uint64_t id, HostAnswer answer) {
  for (Entry& e : m_entries) {
    if (e.request.id != id) continue;
    // Replaces the configured answer. Until delivery the request can be resolved again, and the
    // last answer given counts.
    e.request.answer = std::move(answer);
    e.resolved = true;
    return true;
  }
  return false;
}

void HostRequests::drop(const void* owner) {
  // Requests added without an owner have a null one, so drop(nullptr) would remove all of those.
  std::erase_if(m_entries, [&](const Entry& e) { return e.owner == owner; });
}

void HostRequests::deliver() {
  // Ids are collected first because callbacks may add or drop entries, which would invalidate
  // iterators into m_entries. It also keeps requests that become due meanwhile out of this round.
  std::vector<std::uint64_t> dueIds;
  for (const Entry& e : m_entries)
    if (due(e)) dueIds.push_back(e.request.id);
  for (std::uint64_t id : dueIds) {
    // An earlier answer's callback may have dropped this one.
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e.request.id == id; });
    if (it == m_entries.end()) continue;
    // The entry leaves the list before its callback runs, so the callback stays alive whatever it
    // does to the queue, and one that throws is not called again.
    Entry entry = std::move(*it);
    m_entries.erase(it);
    // A throwing game callback must not take the frame down with it.
    try {
      entry.deliver(entry.request.answer);
    } catch (const std::exception& e) {
      Log::error("host callback for " + entry.request.subject + " failed: " + e.what());
    } catch (...) {
      Log::error("host callback for " + entry.request.subject + " failed");
    }
  }
}

}  // namespace zf
