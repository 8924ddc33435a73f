/*
 * Keeps the level names and the current level as process-wide state behind free functions; each
 * change of level goes through the one clamp in setQualityLevel.
 */
#include "core/render/QualitySettings.h"

#include <algorithm>

#include "core/log/Log.h"

namespace zf::QualitySettings {

namespace {
std::vector<std::string>& levels() {
  static std::vector<std::string> l = {"Low", "Medium", "High"};
  return l;
}
int gLevel = 2;
}  // namespace

void setLevels(std::vector<std::string> names) {
  if (names.empty()) {
    Log::error("quality levels: the list is empty; keeping the current levels");
    return;
  }
  levels() = std::move(names);
  // Fits the kept level to the new list: level 2 with two names becomes 1.
  setQualityLevel(gLevel);
}

const std::vector<std::string>& names() {
  return levels();
}

int levelCount() {
  return static_cast<int>(levels().size());
}

int getQualityLevel() {
  return gLevel;
}

void setQualityLevel(int level) {
  gLevel = std::clamp(level, 0, levelCount() - 1);
}

}  // namespace zf::QualitySettings
