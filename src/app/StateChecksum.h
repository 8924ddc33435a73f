#pragma once
// A checksum of the game state: every object of the loaded scenes (path, active flag, placement)
// and every registered field of its components. Replays compare it once per second. A window
// and a headless run hash the same: the widgets are laid out first (as drawing does), and the
// placement of objects moved by drawing-only behaviours (FrameCallbacks::DrawingOnly) is left out.
#include <cstdint>

namespace zf {

class World;

std::uint64_t stateChecksum(const World& world);

}  // namespace zf
