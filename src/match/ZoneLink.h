#pragma once
// Leaving a match (the end panels' lobby button, the pause menu's exit) first destroys the zone
// object that the zone damage keeps alive across scene loads, then loads the menu. This is that
// first step; it does nothing when no zone damage has started.

namespace zf {

void destroyKeptZone();

}  // namespace zf
