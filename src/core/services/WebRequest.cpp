/*
 * Ties the request handle to a WebTransfer that it shares with the backend. get() hands the
 * transfer over, the accessors read its result once it is done, and co_await registers the routine
 * as a waiter for finish() to wake. Dropping or overwriting the handle cancels a transfer still
 * under way.
 */
#include "core/services/WebRequest.h"

#include <utility>

#include "core/services/WebBackend.h"
#include "core/time/Scheduler.h"

namespace zf {

namespace {
const WebResult& noRequest() {
  static const WebResult result{0, {}, "no request"};
  return result;
}
const WebResult& notYet() {
  static const WebResult result;
  return result;
}
}  // namespace

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    abandon();
    m_transfer = std::move(other.m_transfer);
  }
  return *this;
}

WebRequest::~WebRequest() {
  abandon();
}

void WebRequest::abandon() {
  // finish() clears the backend pointer, so a finished transfer is let go without a cancel.
  if (m_transfer && !m_transfer->done() && m_transfer->backend)
    m_transfer->backend->cancel(*m_transfer);
  m_transfer.reset();
}

WebRequest WebBackend::get(std::string url) {
  return WebRequest::get(std::move(url), *this);
}

WebRequest WebRequest::get(std::string url, WebBackend& backend) {
  auto transfer = std::make_shared<WebTransfer>(std::move(url));
  // Set before start(), which may finish the transfer at once and clear the pointer again.
  transfer->backend = &backend;
  backend.start(transfer);
  return WebRequest(std::move(transfer));
}

bool WebRequest::isDone() const {
  return !m_transfer || m_transfer->done();
}

const std::string& WebRequest::url() const {
  static const std::string none;
  return m_transfer ? m_transfer->url() : none;
}

const WebResult& WebRequest::result() const {
  if (!m_transfer) return noRequest();
  return m_transfer->done() ? m_transfer->result() : notYet();
}

const std::string& WebRequest::text() const {
  return result().text;
}

const std::string& WebRequest::error() const {
  return result().error;
}

int WebRequest::responseCode() const {
  return result().responseCode;
}

WebRequest::Awaiter::~Awaiter() {
  if (m_transfer && m_routine) m_transfer->removeWaiter(*m_scheduler, m_routine);
}

void WebRequest::Awaiter::await_suspend(Routine::Handle handle) {
  auto& promise = handle.promise();
  m_scheduler = promise.scheduler;
  m_routine = promise.id;
  // Parked before it is registered, because wake() ignores a routine that is not parked.
  m_scheduler->park(m_routine);
  m_transfer->addWaiter(*m_scheduler, m_routine);
}

void WebRequest::Awaiter::await_resume() noexcept {
  if (m_transfer && m_routine) m_transfer->removeWaiter(*m_scheduler, m_routine);
  // With the id cleared, the destructor does not unhook a second time.
  m_routine = 0;
}

}  // namespace zf
