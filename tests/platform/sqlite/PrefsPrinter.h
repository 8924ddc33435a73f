#pragma once
// Readable entries in assertion messages.
#include <ostream>

#include "core/services/PreferenceStore.h"

namespace zf {

inline void PrintTo(const PreferenceStore::Entry& entry, std::ostream* os) {
  *os << '{' << formatEntry(entry) << '}';
}

}  // namespace zf
