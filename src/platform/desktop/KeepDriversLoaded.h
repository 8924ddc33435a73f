#pragma once
// Under the leak checker only: keeps every library loaded so far (the OpenGL driver with it)
// mapped until the process ends. Mesa unloads its driver when the display closes; the leak
// check runs after that and can no longer name the driver's frames, so the suppressions for the
// window system's own leaks (.ci/lsan.supp) cannot match them. Elsewhere it does nothing.
namespace zf {

void keepDriversLoaded();

}  // namespace zf
