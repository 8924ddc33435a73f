/*
 * Creates a unique temporary folder, then has openssl write a key and certificate there through
 * run, which waits until both files are complete.
 */
#include "TestCertificate.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

#include "TestServer.h"

namespace zf::web_test {

TestCertificate::TestCertificate(const std::string& subjectAltName) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zf-cert-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the string holds the real path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_folder = pattern;
  // An EC key is made in milliseconds; the certificate is its own issuer.
  const bool made =
      run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
           "-nodes", "-days", "2", "-subj", "/CN=zonefall test", "-addext",
           "subjectAltName=" + subjectAltName, "-keyout", keyFile(), "-out", certFile()});
  if (!made) {
    // The destructor does not run when a constructor throws, so the folder is removed here.
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
    throw std::runtime_error("openssl could not make a test certificate");
  }
}

TestCertificate::~TestCertificate() {
  std::error_code ec;
  std::filesystem::remove_all(m_folder, ec);
}

}  // namespace zf::web_test
