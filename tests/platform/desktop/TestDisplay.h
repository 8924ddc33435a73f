#pragma once
// A display for the tests that open windows: a private Xvfb started once per test program (on a
// display number it picks itself), with Mesa's software GL and SDL's silent sound driver. The
// server is stopped when the program ends. CI machines have no display of their own.
#include <string>

namespace zf::test {

// Sets DISPLAY (and the GL and sound variables) for this process and its children. False with
// a reason when no Xvfb could be started.
bool ensureDisplay(std::string* error);

}  // namespace zf::test
