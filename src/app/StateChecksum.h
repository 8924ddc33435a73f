#pragma once
// A checksum of the game state: every object of the loaded scenes (path, active flag, placement)
// and every registered field of its components. Replays compare it once per second.
#include <cstdint>

namespace zf {

class World;

std::uint64_t stateChecksum(const World& world);

}  // namespace zf
