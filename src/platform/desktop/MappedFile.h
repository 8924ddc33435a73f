#pragma once
// A file's bytes mapped read-only into memory: its pages are read from the file as they are
// touched and are the kernel's to drop and read again, so a large file of which little is read
// (a CJK font: only the glyphs drawn) costs the memory of what is read. Empty if the file cannot
// be opened or mapped, or is empty.
#include <cstddef>
#include <string>

namespace zf {

class MappedFile {
 public:
  MappedFile() = default;
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;

  const char* data() const { return m_data; }
  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }

 private:
  const char* m_data = nullptr;
  std::size_t m_size = 0;
};

}  // namespace zf
