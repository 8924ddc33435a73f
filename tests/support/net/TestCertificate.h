#pragma once
// Self-signed certificates made at test time with the openssl program, in a folder of their own
// that goes away with the object.
#include <string>

#include "support/TempDir.h"

namespace zf::web_test {

class TestCertificate {
 public:
  // `subjectAltName` as openssl writes it: "IP:127.0.0.1", "DNS:other.invalid".
  explicit TestCertificate(const std::string& subjectAltName);
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;

  std::string certFile() const { return (m_folder / "cert.pem").string(); }
  std::string keyFile() const { return (m_folder / "key.pem").string(); }

 private:
  test::TempDir m_folder{"zf-cert"};
};

}  // namespace zf::web_test
