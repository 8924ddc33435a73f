#include "platform/desktop/KeepDriversLoaded.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZF_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZF_LEAK_CHECKED 1
#endif
#endif

#ifdef ZF_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>
#endif

namespace zf {

void keepDriversLoaded() {
#ifdef ZF_LEAK_CHECKED
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // Already loaded: this only marks it never to be unloaded (the handle is kept).
        if (info->dlpi_name && *info->dlpi_name)
          dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace zf
