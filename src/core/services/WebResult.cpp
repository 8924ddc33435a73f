/*
 * Turns a status into error text: 204 gives an empty string, 404 gives "HTTP 404".
 */
#include "core/services/WebResult.h"

namespace zf {

std::string httpStatusError(int responseCode) {
  if (responseCode >= 200 && responseCode < 300) return {};
  std::string error = "HTTP " + std::to_string(responseCode);
  if (responseCode >= 300 && responseCode < 400) error += " (redirects are not followed)";
  return error;
}

}  // namespace zf
