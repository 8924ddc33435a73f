// The desktop module's entry point, which the program looks up after loading the module.
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/frontend/DesktopModule.h"

extern "C" zf::FrontEnd* zf_open_desktop_front_end(const zf::DesktopSettings& settings,
                                                   std::string& error) {
  try {
    return new zf::DesktopFrontEnd(settings);
  } catch (const zf::DesktopError& e) {
    error = std::string(e.what()) +
            "\n  no display? run it under Xvfb (xvfb-run -a zonefall ...) or with --headless";
    return nullptr;
  }
}
