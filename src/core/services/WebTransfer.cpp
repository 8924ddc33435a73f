/*
 * Records a transfer's outcome once and passes the news on to the routines waiting for it.
 */
#include "core/services/WebTransfer.h"

#include <utility>

#include "core/time/Scheduler.h"

namespace zf {

void WebTransfer::finish(WebResult result) {
  if (m_done) return;
  m_done = true;
  m_result = std::move(result);
  backend = nullptr;
  // The list is emptied first, and wake() only queues a routine, so none runs inside finish().
  for (const Waiter& w : std::exchange(m_waiters, {}))
    w.scheduler->wake(w.id);
}

void WebTransfer::addWaiter(Scheduler& scheduler, RoutineId id) {
  m_waiters.push_back({&scheduler, id});
}

void WebTransfer::removeWaiter(const Scheduler& scheduler, RoutineId id) {
  std::erase_if(m_waiters,
                [&](const Waiter& w) { return w.scheduler == &scheduler && w.id == id; });
}

}  // namespace zf
