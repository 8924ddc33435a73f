#include "core/services/MemoryPreferenceStore.h"

namespace zf {

bool MemoryPreferenceStore::commit() {
  ++saveCount_;
  markSaved();
  return true;
}

}  // namespace zf
