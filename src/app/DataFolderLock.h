#pragma once
// One program a data folder: a second zonefall on the same folder would play with its own copy
// of the player record and save it over the first's, losing one of them without a word. The
// lock is <data dir>/zonefall.lock, held (flock) while the program runs and dropped by the
// system when it ends, however it ends; the file holds the holder's process id.
#include <string>

namespace zf {

class DataFolderLock {
 public:
  // Creates the folder when needed. A folder that cannot be created or written is no reason to
  // refuse: the preference store reports that itself, and nothing is saved to lose.
  explicit DataFolderLock(const std::string& dataDir);
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  // Empty, or one line saying who holds the folder (the program must not start).
  const std::string& refusal() const { return m_refusal; }

 private:
  int m_fd = -1;
  std::string m_refusal;
};

}  // namespace zf
