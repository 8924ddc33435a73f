/*
 * Turns a level into drawing settings; with a single level, the highest profile wins.
 */
#include "platform/desktop/QualityProfile.h"

namespace zf {

QualityProfile qualityProfile(int level, int levelCount) {
  if (levelCount <= 1 || level >= levelCount - 1) return {1.0f, true, 1024};
  if (level <= 0) return {0.5f, false, 0};
  return {1.0f, false, 0};
}

}  // namespace zf
