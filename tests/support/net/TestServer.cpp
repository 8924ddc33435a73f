/*
 * Starts helper programs as child processes and provides the ports the web tests connect to. run()
 * waits for its program to finish, while TestServer keeps its child running: launch() reads the
 * port number from a pipe, and stop() ends the child and collects it. RefusingPort needs no
 * process, only a bound socket.
 */
#include "support/net/TestServer.h"
#include "support/SourceTree.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace zf::web_test {

namespace {
const std::string kScript = (test::sourceRoot() / "tests/support/net/web_test_server.py").string();

// argv must hold at least the program name, which is looked up on the PATH. A negative stdoutFd
// discards standard output. The caller has to wait for the returned pid.
pid_t spawn(const std::vector<std::string>& argv, int stdoutFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const int devNull = open("/dev/null", O_WRONLY);
  posix_spawn_file_actions_adddup2(&actions, stdoutFd >= 0 ? stdoutFd : devNull, 1);
  posix_spawn_file_actions_adddup2(&actions, devNull, 2);
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(devNull);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}
}  // namespace

bool run(const std::vector<std::string>& argv) {
  const pid_t pid = spawn(argv, -1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TestServer::TestServer() {
  launch({});
}

TestServer::TestServer(const std::string& certFile, const std::string& keyFile) : m_tls(true) {
  launch({"--cert", certFile, "--key", keyFile});
}

void TestServer::launch(const std::vector<std::string>& extra) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> argv = {"python3", kScript};
  argv.insert(argv.end(), extra.begin(), extra.end());
  m_pid = spawn(argv, out[1]);
  // With the parent's copy closed, a script that dies early ends the pipe and read returns 0 at
  // once; left open, the loop would sit out the poll timeout.
  close(out[1]);
  // The first line is the port; give the interpreter a few seconds to get there.
  std::string line;
  pollfd p{out[0], POLLIN, 0};
  while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
    char buffer[64];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  // "8080" and a newline give 8080; an empty line, after a timeout or an early exit, gives 0 and
  // takes the failure path.
  m_port = std::atoi(line.c_str());
  if (m_port <= 0) {
    // The destructor does not run when a constructor throws, so the child has to be ended here.
    stop();
    throw std::runtime_error("the test server did not start: " + kScript);
  }
}

TestServer::~TestServer() {
  stop();
}

void TestServer::stop() {
  // Makes a second call do nothing, and keeps kill from getting -1, which would signal every
  // process it may reach.
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  waitpid(m_pid, nullptr, 0);
  m_pid = -1;
}

std::string TestServer::url(const std::string& path) const {
  return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + path;
}

RefusingPort::RefusingPort() {
  m_socket = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks the system for a free one; getsockname then writes the chosen number back
  // into address.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    throw std::runtime_error("cannot reserve a port");
  m_port = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
  if (m_socket >= 0) close(m_socket);
}

}  // namespace zf::web_test
