/*
 * Queues each started transfer and finishes the whole queue at the next frame hook, unless held.
 * The answer table is read when a transfer finishes, not when it starts, so an answer set in
 * between still counts. Answers stay in the table and serve repeated requests.
 */
#include "core/services/FakeWebBackend.h"

#include <algorithm>
#include <utility>

namespace zf {

FakeWebBackend::~FakeWebBackend() {
  for (auto& transfer : std::exchange(m_pending, {}))
    transfer->finish({0, {}, "the web backend shut down"});
}

void FakeWebBackend::answer(const std::string& url, std::string text, int responseCode) {
  m_answers[url] = WebResult{responseCode, std::move(text), httpStatusError(responseCode)};
}

void FakeWebBackend::fail(const std::string& url, std::string error) {
  m_answers[url] = WebResult{0, {}, std::move(error)};
}

void FakeWebBackend::start(std::shared_ptr<WebTransfer> transfer) {
  // The URL is recorded before the next line moves the pointer away.
  m_requested.push_back(transfer->url());
  m_pending.push_back(std::move(transfer));
}

void FakeWebBackend::cancel(WebTransfer& transfer) {
  // Matched by identity, so another request for the same URL stays queued.
  std::erase_if(m_pending, [&](const auto& t) { return t.get() == &transfer; });
}

void FakeWebBackend::beginFrame(float) {
  if (m_held) return;
  // Finishing only wakes routines, so nothing can start or cancel a request meanwhile.
  auto finishing = std::exchange(m_pending, {});
  for (auto& transfer : finishing) {
    auto it = m_answers.find(transfer->url());
    if (it != m_answers.end()) {
      transfer->finish(it->second);
    } else {
      transfer->finish({0, {}, "no answer set for " + transfer->url()});
    }
  }
}

}  // namespace zf
