#pragma once
// The desktop front end, loaded when a window is asked for: the module beside the program
// (ZF_DESKTOP_MODULE, built from platform/desktop) holds it with SDL, OpenGL and Dear ImGui, so
// a headless start maps none of them. The module binds to the engine code in the program, which
// exports it.
#include <memory>
#include <string>

#include "platform/frontend/DesktopSettings.h"
#include "platform/frontend/FrontEnd.h"

// The module's entry point: the window, or null with `error` saying why (DesktopEntry.cpp).
extern "C" zf::FrontEnd* zf_open_desktop_front_end(const zf::DesktopSettings& settings,
                                                   std::string& error);

namespace zf {

// The window, GL, the UI and the sound device; none, with `error` saying why, when the module
// cannot be loaded or no window can be opened.
std::unique_ptr<FrontEnd> openDesktopFrontEnd(const DesktopSettings& settings, std::string& error);

}  // namespace zf
