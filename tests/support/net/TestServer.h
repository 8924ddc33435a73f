#pragma once
// The local web server of these tests (web_test_server.py beside this file), started on a free
// port of 127.0.0.1 and stopped with the object.
#include <sys/types.h>

#include <string>
#include <vector>

namespace zf::web_test {

class TestServer {
 public:
  // Plain http; with a certificate and key, https.
  TestServer();
  TestServer(const std::string& certFile, const std::string& keyFile);
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  int port() const { return m_port; }
  // "http://127.0.0.1:PORT" + path (or https for a TLS server).
  std::string url(const std::string& path) const;

 private:
  void launch(const std::vector<std::string>& extra);
  void stop();

  pid_t m_pid = -1;
  int m_port = 0;
  bool m_tls = false;
};

// Runs a program to its end with its output discarded; true when it exited with 0.
bool run(const std::vector<std::string>& argv);

// A port of 127.0.0.1 that refuses connections while the object lives: bound, never listening.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port() const { return m_port; }

 private:
  int m_socket = -1;
  int m_port = 0;
};

}  // namespace zf::web_test
