#include "record/Difficulty.h"

namespace zf {

Difficulty difficultyOf(int stored) {
  switch (stored) {
    case 1:
      return Difficulty::Normal;
    case 2:
      return Difficulty::Hard;
    default:
      return Difficulty::Classic;
  }
}

Difficulty storedDifficulty(const PreferenceStore& prefs) {
  return difficultyOf(prefs.getInt(kDifficultyKey));
}

float fullHealth(Difficulty d) {
  switch (d) {
    case Difficulty::Normal:
      return 250;
    case Difficulty::Hard:
      return 100;
    case Difficulty::Classic:
      break;
  }
  return 10000;
}

const char* difficultyName(Difficulty d) {
  switch (d) {
    case Difficulty::Normal:
      return "Normal";
    case Difficulty::Hard:
      return "Hard";
    case Difficulty::Classic:
      break;
  }
  return "Classic";
}

}  // namespace zf
