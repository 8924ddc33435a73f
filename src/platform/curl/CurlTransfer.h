#pragma once
// One request on a curl easy handle: set up with the backend's limits (https only, no redirects,
// TLS verified, time-outs, a size cap) and collecting the answer's body.
#include <curl/curl.h>

#include <memory>
#include <string>

#include "core/services/WebTransfer.h"
#include "platform/curl/CurlSettings.h"

namespace zf {

class CurlTransfer {
 public:
  CurlTransfer(std::shared_ptr<WebTransfer> transfer, const CurlSettings& settings);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Empty when the handle is ready to go, else why the request cannot be sent.
  const std::string& setupError() const { return m_setupError; }
  CURL* easy() const { return m_easy; }
  WebTransfer& transfer() const { return *m_transfer; }
  const std::shared_ptr<WebTransfer>& shared() const { return m_transfer; }

  // What a transfer that ended with `code` amounts to.
  WebResult result(CURLcode code) const;

 private:
  static std::size_t onData(char* data, std::size_t size, std::size_t count, void* self);

  std::shared_ptr<WebTransfer> m_transfer;
  std::size_t m_maxBytes;
  CURL* m_easy = nullptr;
  std::string m_body;
  bool m_tooLarge = false;
  std::string m_setupError;
  char m_errorText[CURL_ERROR_SIZE] = {};
};

}  // namespace zf
