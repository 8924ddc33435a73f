#pragma once
// A preference store that keeps everything in memory and forgets it with the process. For tests
// and tools; save() only counts, so a test can check that game code saved.
#include "core/services/BufferedPreferenceStore.h"

namespace zf {

class MemoryPreferenceStore : public BufferedPreferenceStore {
 public:
  // Commits so far (a batch's saves count once), including those with nothing to write.
  int saveCount() const { return m_saveCount; }

 protected:
  // Always succeeds.
  bool commit() override;

 private:
  int m_saveCount = 0;
};

}  // namespace zf
