#pragma once
// The local HTTPS IP-lookup endpoint of the region tests (lookup_server.py beside this file):
// a certificate for 127.0.0.1 made at start, a folder of canned answers, stopped with the object.
// Requests trust the certificate through CurlSettings::caFile; nothing is turned off.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/curl/CurlSettings.h"
#include "support/TempDir.h"

namespace zf::web_test {
class TestCertificate;
}

namespace zf::test {

class LookupServer {
 public:
  LookupServer();
  ~LookupServer();
  LookupServer(const LookupServer&) = delete;
  LookupServer& operator=(const LookupServer&) = delete;

  // "https://127.0.0.1:PORT/NAME": its "/getIp" answers `text`.
  std::string address(const std::string& name, const std::string& text);
  // An address whose "/getIp" answers 500.
  std::string failingAddress() const { return base() + "/nothing"; }
  // /getIp requests served so far.
  int requestCount() const;
  // Settings that trust the server's certificate.
  CurlSettings trustingSettings() const;

 private:
  std::string base() const { return "https://127.0.0.1:" + std::to_string(m_port); }

  std::unique_ptr<web_test::TestCertificate> m_certificate;
  TempDir m_answers{"zf-lookup"};
  pid_t m_pid = -1;
  int m_port = 0;
};

}  // namespace zf::test
