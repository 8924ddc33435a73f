/*
 * Turns the ZF_SOURCE_ROOT macro into the path other folders build on.
 */
#include "support/SourceTree.h"

namespace zf::test {

std::filesystem::path sourceRoot() {
  return ZF_SOURCE_ROOT;
}

}  // namespace zf::test
