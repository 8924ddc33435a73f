#pragma once
// Web requests over libcurl's multi interface, driven from the frame: poll() (run in beginFrame)
// does one non-blocking step of every transfer and finishes those that ended, on the main thread.
// Nothing waits and the backend starts no thread of its own. Install it with
// engine.setWeb(backend).
#include <curl/curl.h>

#include <memory>
#include <vector>

#include "core/services/WebBackend.h"
#include "platform/curl/CurlSettings.h"
#include "platform/curl/CurlTransfer.h"

namespace zf {

class CurlWebBackend final : public WebBackend {
 public:
  explicit CurlWebBackend(CurlSettings settings = {});
  // Finishes what is still running with an error.
  ~CurlWebBackend() override;
  CurlWebBackend(const CurlWebBackend&) = delete;
  CurlWebBackend& operator=(const CurlWebBackend&) = delete;

  void start(std::shared_ptr<WebTransfer> transfer) override;
  void cancel(WebTransfer& transfer) override;
  void beginFrame(float) override { poll(); }

  void poll();
  // Transfers started and not yet finished or cancelled.
  std::size_t activeCount() const { return m_active.size(); }

 private:
  void finish(CurlTransfer& transfer, CURLcode code);
  void remove(CurlTransfer& transfer);

  CurlSettings m_settings;
  CURLM* m_multi = nullptr;
  std::vector<std::unique_ptr<CurlTransfer>> m_active;
};

}  // namespace zf
