// The strict JSON reader: any text is parsed or refused with JsonError, never anything else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/reflect/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const zf::Json j = zf::parseJson({reinterpret_cast<const char*>(data), size}, "fuzz.json");
    (void)j.dump();
  } catch (const zf::JsonError&) {
  }
  return 0;
}
