#pragma once
// The simulated hosts' requests that wait for an answer: a reward, an ad's creation, load or show,
// a login. By default each is answered at the next frame as the configuration says. A front end
// (the desktop's dialogs) can hold kinds of request instead: they stay in pending() until it
// resolves them, with the configured answer or one of its own, and are answered at the next frame
// after that. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zf {

enum class HostRequestKind { Reward, Create, Load, Show, Login };

// ok: the reward was earned, the ad created, loaded or played to its end, the login succeeded.
// Otherwise a code and a message: errCode and errMsg of a load, code and data of a creation or a
// login.
struct HostAnswer {
  bool ok = true;
  int code = 0;
  std::string message;
};

struct HostRequest {
  std::uint64_t id = 0;
  HostRequestKind kind = HostRequestKind::Reward;
  std::string subject;  // "ShowAD_JL", "rewardedVideo", "interstitial", "banner", "login"
  std::string options;  // the option JSON of the call that made it, if any
  HostAnswer answer;    // the configured answer
};

class HostRequests {
 public:
  using Deliver = std::function<void(const HostAnswer&)>;

  void hold(HostRequestKind kind, bool held = true);
  bool holds(HostRequestKind kind) const;

  // Queues a request; `deliver` gets its answer. `owner` lets drop() forget it.
  std::uint64_t add(HostRequest request, Deliver deliver, const void* owner = nullptr);
  // Held requests that wait for a front end, oldest first.
  std::vector<HostRequest> pending() const;
  // False when no request has this id (answered or dropped already).
  bool resolve(std::uint64_t id);
  bool resolve(std::uint64_t id, HostAnswer answer);
  // Forgets every request of an owner (an ad handle destroyed).
  void drop(const void* owner);
  // The frame hook: hands out the answers that are due, oldest first. Requests added or resolved
  // while it runs wait for the next call.
  void deliver();
  std::size_t size() const { return m_entries.size(); }

 private:
  struct Entry {
    HostRequest request;
    Deliver deliver;
    const void* owner = nullptr;
    bool resolved = false;
  };
  bool due(const Entry& e) const { return e.resolved || !holds(e.request.kind); }

  std::vector<Entry> m_entries;
  unsigned m_held = 0;  // one bit per kind
  std::uint64_t m_nextId = 1;
};

}  // namespace zf
