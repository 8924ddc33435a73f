/*
 * Counts each save and clears the change record, writing nothing out.
 */
#include "core/services/MemoryPreferenceStore.h"

namespace zf {

bool MemoryPreferenceStore::save() {
  ++saveCount_;
  markSaved();
  return true;
}

}  // namespace zf
