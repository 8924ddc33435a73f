#pragma once
// The outcome of a web request, as the game reads it: the HTTP status, the answer's text and an
// error text that is empty exactly when the request succeeded (a 2xx answer).
#include <string>

namespace zf {

struct WebResult {
  int responseCode = 0;  // HTTP status; 0 when no answer arrived
  std::string text;      // the body, also of an error status; empty when refused or not arrived
  std::string error;     // empty on success
};

// The error text of an HTTP status: empty for 2xx, else "HTTP 404" and so on. Redirects are an
// error too, because requests never follow them. Every backend uses it, so fakes read the same.
std::string httpStatusError(int responseCode);

}  // namespace zf
