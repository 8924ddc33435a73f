#pragma once
// Leaving a match first destroys the zone object kept alive across scene loads. The zone work
// fills this in; until then there is nothing to destroy.

namespace zf {

void destroyKeptZone();

}  // namespace zf
