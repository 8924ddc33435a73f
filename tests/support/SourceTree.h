#pragma once
// Folders of the source tree, for tests that read the real content or helper scripts. Not
// derived from __FILE__: cached builds compile with paths relative to the build folder.
#include <filesystem>

namespace zf::test {

std::filesystem::path sourceRoot();
inline std::filesystem::path sourceContent() {
  return sourceRoot() / "content";
}

}  // namespace zf::test
