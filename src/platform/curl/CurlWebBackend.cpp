/*
 * Carries web requests on one curl multi handle. start() adds a request to the handle and to the
 * active list; poll() advances them all and passes each ended one to finish(), which delivers its
 * result. cancel(), finish() and the destructor all take transfers out through remove(), which
 * keeps list and handle in step. Without a multi handle, start() fails each request at once.
 */
#include "platform/curl/CurlWebBackend.h"

#include <algorithm>
#include <mutex>

#include "core/log/Log.h"

namespace zf {

namespace {
// Process-wide by libcurl's own rule: its global init runs once a process, before any handle.
bool globalInit() {
  static std::once_flag once;
  static bool ok = false;
  // A failed init is remembered, not retried: later backends get the same false.
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ok;
}
}  // namespace

CurlWebBackend::CurlWebBackend(CurlSettings settings) : m_settings(std::move(settings)) {
  if (globalInit()) m_multi = curl_multi_init();
  if (!m_multi) Log::error("web requests unavailable: libcurl failed to start");
}

CurlWebBackend::~CurlWebBackend() {
  while (!m_active.empty()) {
    auto transfer = m_active.back()->shared();
    remove(*m_active.back());
    transfer->finish({0, {}, "the web backend shut down"});
  }
  if (m_multi) curl_multi_cleanup(m_multi);
}

void CurlWebBackend::start(std::shared_ptr<WebTransfer> transfer) {
  if (!m_multi) {
    transfer->finish({0, {}, "web requests unavailable"});
    return;
  }
  auto curl = std::make_unique<CurlTransfer>(transfer, m_settings);
  if (!curl->setupError().empty()) {
    transfer->finish({0, {}, curl->setupError()});
    return;
  }
  if (curl_multi_add_handle(m_multi, curl->easy()) != CURLM_OK) {
    transfer->finish({0, {}, "cannot start the web request"});
    return;
  }
  m_active.push_back(std::move(curl));
}

void CurlWebBackend::cancel(WebTransfer& transfer) {
  auto it = std::find_if(m_active.begin(), m_active.end(),
                         [&](const auto& t) { return &t->transfer() == &transfer; });
  // A cancelled transfer gets no finish() call here; one not in the list is ignored.
  if (it != m_active.end()) remove(**it);
}

void CurlWebBackend::remove(CurlTransfer& transfer) {
  // The handle must leave the multi before the erase destroys its CurlTransfer; the reference
  // dangles afterwards.
  curl_multi_remove_handle(m_multi, transfer.easy());
  std::erase_if(m_active, [&](const auto& t) { return t.get() == &transfer; });
}

void CurlWebBackend::poll() {
  if (!m_multi || m_active.empty()) return;
  int running = 0;
  if (curl_multi_perform(m_multi, &running) != CURLM_OK) {
    Log::error("web requests: libcurl failed to make progress");
    // The transfers stay active, so the next poll tries them again.
    return;
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    void* owner = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
    if (owner) finish(*static_cast<CurlTransfer*>(owner), message->data.result);
  }
}

void CurlWebBackend::finish(CurlTransfer& transfer, CURLcode code) {
  // Result and shared pointer are taken first, since remove() destroys the object `transfer`
  // refers to.
  WebResult result = transfer.result(code);
  auto shared = transfer.shared();
  remove(transfer);
  // Only wakes the waiting routine: no game code runs before the next routine step.
  shared->finish(std::move(result));
}

}  // namespace zf
