#pragma once
// The limits of every request the curl backend sends.
#include <cstddef>
#include <string>

namespace zf {

struct CurlSettings {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 10000;
  std::size_t maxAnswerBytes = 64 * 1024;  // a larger answer is refused, not cut
  // Certificates to trust instead of the system's store (the phone build bundles one).
  std::string caFile;
  // TEST ONLY: lets plain http through to 127.0.0.1, for local test servers. The game
  // never sets it.
  bool plainHttpToLoopbackForTests = false;
};

}  // namespace zf
