/*
 * Prepares one HTTP GET on a curl easy handle, gathers its answer in memory under a size cap and
 * turns the outcome into a WebResult. The constructor either configures the handle or leaves a
 * message in m_setupError. While curl runs the transfer, onData appends each chunk to m_body, and
 * result() then reads the body, flags and error text left behind. Curl holds pointers to this
 * object, so it must stay at one address while the handle lives.
 */
#include "platform/curl/CurlTransfer.h"

#include "platform/curl/WebAddressPolicy.h"

namespace zf {

namespace {
std::string tooLarge(std::size_t maxBytes) {
  return "answer larger than " + std::to_string(maxBytes) + " bytes refused";
}
}  // namespace

CurlTransfer::CurlTransfer(std::shared_ptr<WebTransfer> transfer, const CurlSettings& settings)
    : m_transfer(std::move(transfer)), m_maxBytes(settings.maxAnswerBytes) {
  const bool plainHttp = settings.plainHttpToLoopbackForTests;
  m_setupError = refuseAddress(m_transfer->url(), plainHttp);
  if (!m_setupError.empty()) return;
  m_easy = curl_easy_init();
  if (!m_easy) {
    m_setupError = "cannot create a web request";
    return;
  }
  bool ok = true;
  auto set = [&](CURLoption option, auto value) {
    // After the first failure the short circuit skips the remaining options, so ok stays false.
    ok = ok && curl_easy_setopt(m_easy, option, value) == CURLE_OK;
  };
  set(CURLOPT_URL, m_transfer->url().c_str());
  set(CURLOPT_HTTPGET, 1L);
  // The address policy decides first; these keep curl itself to the same rule.
  set(CURLOPT_PROTOCOLS_STR, plainHttp ? "http,https" : "https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
  set(CURLOPT_FOLLOWLOCATION, 0L);
  set(CURLOPT_MAXREDIRS, 0L);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.caFile.empty()) set(CURLOPT_CAINFO, settings.caFile.c_str());
  // Proxies from the environment would send the request somewhere else than its address.
  set(CURLOPT_PROXY, "");
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
  set(CURLOPT_TIMEOUT_MS, settings.totalTimeoutMs);
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxAnswerBytes));
  set(CURLOPT_WRITEFUNCTION, &CurlTransfer::onData);
  set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  set(CURLOPT_ERRORBUFFER, m_errorText);
  set(CURLOPT_PRIVATE, static_cast<void*>(this));
  set(CURLOPT_USERAGENT, "Zonefall");
  if (!ok) m_setupError = "cannot set up the web request";
}

CurlTransfer::~CurlTransfer() {
  if (m_easy) curl_easy_cleanup(m_easy);
}

// The size cap also holds for answers without a length (chunked), which MAXFILESIZE cannot see.
std::size_t CurlTransfer::onData(char* data, std::size_t size, std::size_t count, void* self) {
  auto* t = static_cast<CurlTransfer*>(self);
  const std::size_t bytes = size * count;
  // The body never exceeds the cap, so this unsigned subtraction cannot wrap. With the default
  // 65536 and 60000 bytes held, 5536 more fit exactly, while 5537 abort the transfer.
  if (bytes > t->m_maxBytes - t->m_body.size()) {
    t->m_tooLarge = true;
    return CURL_WRITEFUNC_ERROR;
  }
  t->m_body.append(data, bytes);
  return bytes;
}

WebResult CurlTransfer::result(CURLcode code) const {
  long status = 0;
  curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
  WebResult r;
  r.responseCode = static_cast<int>(status);
  // Tested first because onData's abort reaches here as a general write error, which would hide
  // the real reason.
  if (m_tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = tooLarge(m_maxBytes);
  } else if (code != CURLE_OK) {
    // Curl may leave the buffer empty, hence the generic text.
    r.error = m_errorText[0] ? m_errorText : curl_easy_strerror(code);
  } else {
    r.text = m_body;
    r.error = httpStatusError(r.responseCode);
  }
  return r;
}

}  // namespace zf
