#include "platform/frontend/DesktopModule.h"

#include <dlfcn.h>

#include <filesystem>

namespace zf {

namespace {

// Beside the program itself, wherever it was started from.
std::string modulePath() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? ZF_DESKTOP_MODULE : (program.parent_path() / ZF_DESKTOP_MODULE).string();
}

}  // namespace

std::unique_ptr<FrontEnd> openDesktopFrontEnd(const DesktopSettings& settings, std::string& error) {
  const std::string path = modulePath();
  // Never unloaded: the window's libraries keep their state until the process ends.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!module) {
    const char* why = dlerror();
    error = "cannot load the window's module: " + std::string(why ? why : path) +
            "\n  build the zonefall target (it builds the module too), or run with --headless";
    return nullptr;
  }
  const auto entry = reinterpret_cast<decltype(&zf_open_desktop_front_end)>(
      dlsym(module, "zf_open_desktop_front_end"));
  if (!entry) {
    error = path + " has no entry point";
    return nullptr;
  }
  return std::unique_ptr<FrontEnd>(entry(settings, error));
}

}  // namespace zf
