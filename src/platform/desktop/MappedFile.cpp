/*
 * Maps a whole file on construction and unmaps it on destruction. A null m_data means nothing is
 * owned, and moves keep that true by emptying the source.
 */
#include "platform/desktop/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace zf {

MappedFile::MappedFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  // mmap refuses a length of zero, so an empty file stays in the null state.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) {
      m_data = static_cast<const char*>(p);
      m_size = static_cast<std::size_t>(st.st_size);
    }
  }
  ::close(fd);  // the mapping stays
}

MappedFile::~MappedFile() {
  if (m_data) ::munmap(const_cast<char*>(m_data), m_size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    // Takes over the mapping held until now, which is unmapped when `old` leaves the scope.
    MappedFile old(std::move(*this));
    m_data = std::exchange(other.m_data, nullptr);
    m_size = std::exchange(other.m_size, 0);
  }
  return *this;
}

}  // namespace zf
