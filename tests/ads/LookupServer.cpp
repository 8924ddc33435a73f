/*
 * Runs a Python HTTPS server as a child process for as long as the object lives. The constructor
 * makes the certificate, starts the child and reads from its standard output the port that all
 * addresses are then built on. Answers are files in a folder the child was told of at its start,
 * so a test can add more while it runs. The request count comes from the child itself, asked over
 * the same trusted connection.
 */
#include "ads/LookupServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/services/WebRequest.h"
#include "platform/curl/CurlWebBackend.h"
#include "support/SourceTree.h"
#include "support/net/TestCertificate.h"

// POSIX leaves this declaration to the program; the child gets the same environment through it.
extern char** environ;

namespace zf::test {

namespace {
const std::string kScript = (sourceRoot() / "tests" / "ads" / "lookup_server.py").string();
}  // namespace

LookupServer::LookupServer()
    : m_certificate(std::make_unique<web_test::TestCertificate>("IP:127.0.0.1")) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const int devNull = open("/dev/null", O_WRONLY);
  // The child's standard output becomes the pipe, which carries the port; its error output is
  // dropped.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, devNull, 2);
  std::vector<std::string> argv = {"python3",   kScript,
                                   "--cert",    m_certificate->certFile(),
                                   "--key",     m_certificate->keyFile(),
                                   "--answers", m_answers.str()};
  // These pointers refer into argv, which must stay unchanged until the spawn; the list ends with
  // a null pointer.
  std::vector<char*> args;
  for (std::string& a : argv)
    args.push_back(a.data());
  args.push_back(nullptr);
  const int rc = posix_spawnp(&m_pid, "python3", &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(devNull);
  // With the parent's write end closed, a child that exits early gives end of file at once instead
  // of a ten-second wait.
  close(out[1]);
  std::string line;
  pollfd p{out[0], POLLIN, 0};
  // The port may arrive in pieces, so reading goes on up to the newline.
  while (rc == 0 && line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
    char buffer[64];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  // An empty or non-numeric line gives 0, which the next check refuses.
  m_port = std::atoi(line.c_str());
  if (rc != 0 || m_port <= 0) throw std::runtime_error("the lookup server did not start");
}

LookupServer::~LookupServer() {
  // The check matters: kill with -1, the initial value, would signal every process the user may
  // signal.
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    // Collects the exit status, so no zombie process is left.
    waitpid(m_pid, nullptr, 0);
  }
}

std::string LookupServer::address(const std::string& name, const std::string& text) {
  // The stream closes within this statement, so the answer is on disk before its address is handed
  // out.
  std::ofstream(m_answers / name, std::ios::binary) << text;
  return base() + "/" + name;
}

CurlSettings LookupServer::trustingSettings() const {
  CurlSettings settings;
  settings.caFile = m_certificate->certFile();
  return settings;
}

int LookupServer::requestCount() const {
  CurlWebBackend backend(trustingSettings());
  WebRequest request = WebRequest::get(base() + "/count", backend);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // No world runs frames here, so the loop drives the backend itself.
  while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
    backend.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!request.error().empty()) throw std::runtime_error("count: " + request.error());
  return std::atoi(request.text().c_str());
}

}  // namespace zf::test
