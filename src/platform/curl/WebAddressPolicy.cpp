/*
 * Parses an address with libcurl's URL API and returns an empty string to allow it or a reason to
 * refuse it.
 */
#include "platform/curl/WebAddressPolicy.h"

#include <curl/curl.h>

#include <memory>

namespace zf {

namespace {
struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct TextDeleter {
  void operator()(char* p) const { curl_free(p); }
};

// A part that cannot be read comes back empty, which matches no allowed scheme or host.
std::string part(CURLU* url, CURLUPart which) {
  char* raw = nullptr;
  if (curl_url_get(url, which, &raw, 0) != CURLUE_OK) return {};
  std::unique_ptr<char, TextDeleter> text(raw);
  return text.get();
}
}  // namespace

std::string refuseAddress(const std::string& url, bool plainHttpToLoopback) {
  // curl's own parser, so the address checked is the address curl would use.
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (!parsed) return "cannot parse the address";
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
    return "not a valid address";
  const std::string scheme = part(parsed.get(), CURLUPART_SCHEME);
  if (scheme == "https") return {};
  if (scheme == "http" && plainHttpToLoopback) {
    const std::string host = part(parsed.get(), CURLUPART_HOST);
    // The host is compared as exact text, so the name localhost is refused even with the flag on.
    if (host == "127.0.0.1") return {};
  }
  return "only https addresses are allowed";
}

}  // namespace zf
