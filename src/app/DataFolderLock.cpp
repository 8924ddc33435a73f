#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace zf {
namespace {

// The holder's process id as the file says it, digits only ("" when unreadable).
std::string holderOf(int fd) {
  char buf[32] = {};
  const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  std::string pid;
  for (ssize_t i = 0; i < n && std::isdigit(static_cast<unsigned char>(buf[i])); ++i)
    pid += buf[i];
  return pid;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  const std::string path = (std::filesystem::path(dataDir) / "zonefall.lock").string();
  // Never follow a link nor wait on a FIFO put in its place.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    if (errno == ELOOP) m_refusal = path + " is a link, not the folder's lock file";
    return;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    m_refusal = path + " is not a regular file";
    return;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    const std::string pid = held ? holderOf(fd) : "";
    ::close(fd);
    if (held) {
      m_refusal = "the data folder " + dataDir + " is in use by another zonefall" +
                  (pid.empty() ? "" : " (process " + pid + ")") +
                  "; close it or pass another --data-dir";
    }
    return;
  }
  m_fd = fd;
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // The id only helps the message of a second program; the lock holds without it.
  }
}

DataFolderLock::~DataFolderLock() {
  if (m_fd >= 0) ::close(m_fd);
}

}  // namespace zf
