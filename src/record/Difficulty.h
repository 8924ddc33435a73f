#pragma once
// How hard a match is: the player's full health, chosen in the settings and stored under
// "Difficulty". Classic is the game's own 10,000; Hard puts the player on the 0-100 scale that
// the enemies' hits, the zone and the aid kits are written for; Normal lies between. A match
// reads it once, when it starts.
#include "core/engine/Engine.h"

namespace zf {

enum class Difficulty { Classic = 0, Normal = 1, Hard = 2 };

inline constexpr const char* kDifficultyKey = "Difficulty";

// The difficulty a stored value names; an absent key, or a value that names none, is Classic.
Difficulty difficultyOf(int stored);
Difficulty storedDifficulty(const PreferenceStore& prefs);
// The player's MaxHealth at a difficulty.
float fullHealth(Difficulty d);
// "Classic", "Normal" or "Hard".
const char* difficultyName(Difficulty d);
// Its name's row in the on-screen texts (the name above is what logs and statistics carry).
const char* difficultyTextKey(Difficulty d);

}  // namespace zf
