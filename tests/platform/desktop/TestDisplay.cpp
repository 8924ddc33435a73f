/*
 * Runs one private Xvfb per test program and points DISPLAY at it. ensureDisplay() reaches it
 * through a function-local static, so the server starts on the first call and the static's
 * destructor stops it at normal exit. Later calls repeat the first outcome, a failure with its
 * reason included, and try nothing again. The child sends its display number through a pipe, and
 * the parent blocks on that pipe before it sets the environment.
 */
#include "TestDisplay.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zf::test {

namespace {
class Xvfb {
 public:
  ~Xvfb() {
    // m_pid is -1 until fork() and after a failed one; kill(-1) would signal every process this
    // user may reach.
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      ::waitpid(m_pid, nullptr, 0);
    }
  }

  bool start(std::string* error) {
    if (m_started) return m_ok || fail(error);
    m_started = true;
    int fds[2];
    if (::pipe(fds) != 0) return fail(error, "pipe: " + std::string(std::strerror(errno)));
    m_pid = ::fork();
    if (m_pid == 0) {
      ::close(fds[0]);
      // Gone with the test program, even when it crashes.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      const std::string fd = std::to_string(fds[1]);
      // Quiet: Xvfb's start-up chatter is not the test's.
      if (FILE* null = std::fopen("/dev/null", "w")) ::dup2(fileno(null), 2);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    if (m_pid < 0) return fail(error, "fork: " + std::string(std::strerror(errno)));
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    char c = 0;
    // The parent has closed its own write end, so a child that exits early ends this loop with end
    // of file instead of blocking it; number then stays empty.
    while (::read(fds[0], &c, 1) == 1 && c != '\n')
      number += c;
    ::close(fds[0]);
    if (number.empty()) return fail(error, "Xvfb did not start (is the xvfb package installed?)");
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    m_ok = true;
    return true;
  }

 private:
  bool fail(std::string* error, std::string why = {}) {
    if (!why.empty()) m_error = std::move(why);
    if (error) *error = m_error;
    return false;
  }

  pid_t m_pid = -1;
  bool m_started = false, m_ok = false;
  std::string m_error = "no display";
};

Xvfb& server() {
  static Xvfb x;
  return x;
}
}  // namespace

bool ensureDisplay(std::string* error) {
  return server().start(error);
}

}  // namespace zf::test
