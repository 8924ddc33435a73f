#pragma once
// The program: finds the content and data folders, opens the preference store, loads the start
// scene, runs the console commands of --exec / --script after its first frame, and runs the
// frame loop until a limit, a quit or an interrupt. Returns the exit code.
#include "app/Options.h"

namespace zf {

int runApp(const Options& options, const char* argv0);

class Console;
class InputSystem;
// press, hold, release, axis and click.
void addInputCommands(Console& console, InputSystem& input);

// Where content and data live when the command line does not say.
std::string defaultContentDir(const char* argv0);
std::string defaultDataDir();

}  // namespace zf
