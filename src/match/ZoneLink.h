#pragma once
// Leaving a match (the end panels' lobby button, the pause menu's exit) first destroys the zone
// object that the zone damage keeps alive across scene loads, then loads the menu. This is that
// first step; it does nothing when no zone damage has started.

namespace zf {

class World;

void destroyKeptZone();

// Everything a way out of a match does before the next scene loads: the time scale back to 1
// (a paused match would freeze the next scene's timed calls), the dead enemies' coins settled,
// the kept zone destroyed. Nothing to do outside a match.
void leaveMatch(World& world);

}  // namespace zf
