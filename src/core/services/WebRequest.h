#pragma once
// An asynchronous GET. engine().web().get(url) sends it at once through the engine's web backend;
// a routine waits for it with co_await and then reads the result:
//
//   Routine Lookup(std::string url) {  // a member function, arguments by value
//     WebRequest request = engine().web().get(url);
//     co_await request;
//     if (request.error().empty()) use(request.text());
//     else Log::error("lookup failed: " + request.error());
//   }
//
// `auto request = co_await engine().web().get(url);` does the same in one line. The routine resumes
// at the next routine step after the request finishes; several routines may await one request.
// Dropping an unfinished request abandons it; a routine stopped while it waits (its object
// destroyed) is never resumed. The engine without a backend fails the request at once. Main thread
// only.
#include <memory>
#include <string>

#include "core/services/WebResult.h"
#include "core/services/WebTransfer.h"
#include "core/time/Routine.h"

namespace zf {

class Scheduler;
class WebBackend;

class WebRequest {
 public:
  // No request: done, with the error "no request".
  WebRequest() = default;
  WebRequest(WebRequest&& other) noexcept = default;
  WebRequest& operator=(WebRequest&& other) noexcept;
  ~WebRequest();

  // Game code: engine().web().get(url).
  static WebRequest get(std::string url, WebBackend& backend);

  bool isDone() const;
  const std::string& url() const;
  // The results stay empty (and responseCode 0) until the request is done.
  const std::string& text() const;
  const std::string& error() const;  // empty on success
  int responseCode() const;
  const WebResult& result() const;

  // Awaiting a request that is already done goes on at once; awaiting a temporary hands the
  // finished request back.
  class Awaiter;
  class OwningAwaiter;
  Awaiter operator co_await() &;
  OwningAwaiter operator co_await() &&;

 private:
  explicit WebRequest(std::shared_ptr<WebTransfer> transfer) : m_transfer(std::move(transfer)) {}
  void abandon();

  std::shared_ptr<WebTransfer> m_transfer;
};

class WebRequest::Awaiter {
 public:
  explicit Awaiter(std::shared_ptr<WebTransfer> transfer) : m_transfer(std::move(transfer)) {}
  Awaiter(const Awaiter&) = delete;
  Awaiter& operator=(const Awaiter&) = delete;
  ~Awaiter();  // a routine frame destroyed while waiting unhooks itself here
  bool await_ready() const noexcept { return !m_transfer || m_transfer->done(); }
  void await_suspend(Routine::Handle handle);
  void await_resume() noexcept;

 private:
  std::shared_ptr<WebTransfer> m_transfer;
  Scheduler* m_scheduler = nullptr;
  RoutineId m_routine = 0;
};

class WebRequest::OwningAwaiter {
 public:
  explicit OwningAwaiter(WebRequest request)
      : m_request(std::move(request)), m_wait(m_request.m_transfer) {}
  bool await_ready() const noexcept { return m_wait.await_ready(); }
  void await_suspend(Routine::Handle handle) { m_wait.await_suspend(handle); }
  WebRequest await_resume() noexcept {
    m_wait.await_resume();
    return std::move(m_request);
  }

 private:
  WebRequest m_request;
  Awaiter m_wait;
};

inline WebRequest::Awaiter WebRequest::operator co_await() & {
  return Awaiter(m_transfer);
}
inline WebRequest::OwningAwaiter WebRequest::operator co_await() && {
  return OwningAwaiter(std::move(*this));
}

}  // namespace zf
