#pragma once
// Runs the frame loop of a world until a frame or time limit, a quit request or an interrupt.
#include "app/Options.h"

namespace zf {

class World;

// Returns the process exit code.
int runHeadless(World& world, const Options& options);

}  // namespace zf
