// Which addresses may be fetched at all; nothing here touches the network.
#include <gtest/gtest.h>

#include "platform/curl/WebAddressPolicy.h"

namespace zf {
namespace {

TEST(WebAddressPolicy, OnlyHttpsUnlessATestLetsPlainHttpReachTheLoopback) {
  struct Case {
    const char* url;
    bool testSetting;
    bool allowed;
  };
  // The scheme is matched without regard to case. With the test setting, 127.0.0.1.example is
  // still refused: it begins like the loopback address but is another host. The name localhost is
  // refused as well.
  const Case cases[] = {
      {"https://ip.example/getIp", false, true},  {"HTTPS://ip.example/getIp", false, true},
      {"http://ip.example/getIp", false, false},  {"http://127.0.0.1:8080/text", false, false},
      {"ftp://ip.example/getIp", false, false},   {"file:///etc/passwd", false, false},
      {"ip.example/getIp", false, false},         {"", false, false},
      {"http://127.0.0.1:8080/text", true, true}, {"https://ip.example/getIp", true, true},
      {"http://10.0.0.1/text", true, false},      {"http://127.0.0.1.example/text", true, false},
      {"http://localhost/text", true, false},     {"ftp://127.0.0.1/text", true, false},
  };
  for (const Case& c : cases) {
    // Some addresses appear under both settings, so the trace says which one failed.
    SCOPED_TRACE(std::string(c.url) + (c.testSetting ? " (test setting)" : ""));
    // An empty answer means allowed; otherwise it holds the reason, printed on a mismatch.
    const std::string refusal = refuseAddress(c.url, c.testSetting);
    EXPECT_EQ(refusal.empty(), c.allowed) << refusal;
  }
}

}  // namespace
}  // namespace zf
