#pragma once
// The layers the player's own casts see: everything but "Ignore Raycast" (2) and the player's
// layer (8), so a probe never stops on the player's body.
namespace zf {

inline constexpr int kPlayerProbeLayers = ~((1 << 2) | (1 << 8));

}  // namespace zf
