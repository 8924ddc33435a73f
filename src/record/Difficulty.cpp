/*
 * Turns a stored integer into one of three levels and answers questions about a level from a table
 * indexed by the enum's value, so the rows must stay in the order of those values.
 */
#include "record/Difficulty.h"

namespace zf {

namespace {
struct Level {
  float health;
  const char* name;
  const char* textKey;
};
// By stored value.
constexpr Level kLevels[] = {{10000, "Classic", "difficulty.classic"},
                             {250, "Normal", "difficulty.normal"},
                             {100, "Hard", "difficulty.hard"}};
constexpr int kCount = static_cast<int>(sizeof(kLevels) / sizeof(kLevels[0]));

// Indexes without a check, so d must be one of the enum's named values, as difficultyOf returns.
const Level& levelOf(Difficulty d) {
  return kLevels[static_cast<int>(d)];
}
}  // namespace

Difficulty difficultyOf(int stored) {
  // A stored 2 passes and gives Hard; 0, -1 and 3 all fall to Classic.
  return stored > 0 && stored < kCount ? static_cast<Difficulty>(stored) : Difficulty::Classic;
}

Difficulty storedDifficulty(const PreferenceStore& prefs) {
  return difficultyOf(prefs.getInt(kDifficultyKey));
}

float fullHealth(Difficulty d) {
  return levelOf(d).health;
}

const char* difficultyName(Difficulty d) {
  return levelOf(d).name;
}

const char* difficultyTextKey(Difficulty d) {
  return levelOf(d).textKey;
}

}  // namespace zf
