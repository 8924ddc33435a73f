// The host configuration (--host-config): read or refused with HostConfigError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/sim/HostConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)zf::HostConfig::parse({reinterpret_cast<const char*>(data), size}, "fuzz.json");
  } catch (const zf::HostConfigError&) {
  }
  return 0;
}
