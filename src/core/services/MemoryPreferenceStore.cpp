/*
 * Counts each commit and clears the change marks, writing nothing.
 */
#include "core/services/MemoryPreferenceStore.h"

namespace zf {

bool MemoryPreferenceStore::commit() {
  ++m_saveCount;
  markSaved();
  return true;
}

}  // namespace zf
