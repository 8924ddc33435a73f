#pragma once
// The graphics quality levels, by index from 0 (lowest). The names come from content/project.json
// through setLevels at start-up; until then they are "Low", "Medium", "High". The level starts at
// the highest; the desktop renderer reads it each frame.
#include <string>
#include <vector>

namespace zf::QualitySettings {

// An empty list is refused (an error is logged); the level is clamped into the new list.
void setLevels(std::vector<std::string> names);
const std::vector<std::string>& names();
int levelCount();

int getQualityLevel();
// Clamped to [0, levelCount() - 1].
void setQualityLevel(int level);

}  // namespace zf::QualitySettings
