#pragma once
// The state one web request shares with the backend that runs it: the address, then the result.
// The backend finishes it once, on the main thread; that wakes the routines awaiting it.
#include <string>
#include <vector>

#include "core/services/WebResult.h"
#include "core/time/Routine.h"

namespace zf {

class Scheduler;
class WebBackend;

class WebTransfer {
 public:
  explicit WebTransfer(std::string url) : m_url(std::move(url)) {}
  WebTransfer(const WebTransfer&) = delete;
  WebTransfer& operator=(const WebTransfer&) = delete;

  const std::string& url() const { return m_url; }
  bool done() const { return m_done; }
  const WebResult& result() const { return m_result; }

  // Ends the transfer and wakes its waiters; a second call is ignored.
  void finish(WebResult result);

  // The routines woken by finish(). An awaiter removes its routine when it resumes or when the
  // routine's frame is destroyed, so every waiter woken is alive.
  void addWaiter(Scheduler& scheduler, RoutineId id);
  void removeWaiter(const Scheduler& scheduler, RoutineId id);

  // The backend running it, until it finishes; the request cancels through it when dropped.
  WebBackend* backend = nullptr;

 private:
  std::string m_url;
  WebResult m_result;
  bool m_done = false;
  struct Waiter {
    Scheduler* scheduler;
    RoutineId id;
  };
  std::vector<Waiter> m_waiters;
};

}  // namespace zf
