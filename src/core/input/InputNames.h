#pragma once
// The names of the touch-control buttons and axes the game queries. The input system knows them
// from the start; on-screen controls and other sources may add more.
#include <string_view>

namespace zf::input {

inline constexpr std::string_view kButtonNames[] = {
    "Aim", "Aim Shoulder", "Aidkit", "Fire1", "Change", "R",
    "Q",   "Jump",         "Cover",  "Pause", "Sprint",
};

inline constexpr std::string_view kAxisNames[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};

}  // namespace zf::input
