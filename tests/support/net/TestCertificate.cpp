#include "support/net/TestCertificate.h"

#include <stdexcept>

#include "support/net/TestServer.h"

namespace zf::web_test {

TestCertificate::TestCertificate(const std::string& subjectAltName) {
  // An EC key is made in milliseconds; the certificate is its own issuer.
  const bool made =
      run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
           "-nodes", "-days", "2", "-subj", "/CN=zonefall test", "-addext",
           "subjectAltName=" + subjectAltName, "-keyout", keyFile(), "-out", certFile()});
  if (!made) throw std::runtime_error("openssl could not make a test certificate");
}

}  // namespace zf::web_test
