#pragma once
// A web backend for tests that never touches the network: it answers by URL from a table, in its
// frame hook (so at the next frame, as a real request would), and lists every URL asked for.
// Install it with engine.setWeb(fake) (HeadlessEngine does). A URL with no answer set fails like an
// unreachable host. While held, nothing finishes, so a test can look at a request still running.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/services/WebBackend.h"

namespace zf {

class FakeWebBackend final : public WebBackend {
 public:
  FakeWebBackend() = default;
  FakeWebBackend(const FakeWebBackend&) = delete;
  FakeWebBackend& operator=(const FakeWebBackend&) = delete;
  // Fails what is still pending, as the real backend does: a request outliving the backend
  // (in a world destroyed after it) no longer calls it.
  ~FakeWebBackend() override;

  // An answer with this status and body; a status outside 2xx makes it an error, as it would be
  // from the real backend.
  void answer(const std::string& url, std::string text, int responseCode = 200);
  // A failure with no answer (refused connection, time-out...).
  void fail(const std::string& url, std::string error);

  void hold(bool held) { m_held = held; }
  // Every URL started, in order, cancelled ones included.
  const std::vector<std::string>& requested() const { return m_requested; }
  // Started and neither finished nor cancelled.
  std::size_t pendingCount() const { return m_pending.size(); }

  void start(std::shared_ptr<WebTransfer> transfer) override;
  void cancel(WebTransfer& transfer) override;
  void beginFrame(float deltaTime) override;

 private:
  std::map<std::string, WebResult> m_answers;
  std::vector<std::shared_ptr<WebTransfer>> m_pending;
  std::vector<std::string> m_requested;
  bool m_held = false;
};

}  // namespace zf
