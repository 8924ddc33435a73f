// Recordings (--replay FILE): the header (the player record in it too) and the frame lines are
// read or refused with one error line. The reader takes a file, so each input is written to one first.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/Replay.h"
#include "core/log/Log.h"
#include "support/HeadlessEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = [] {
    zf::Log::setSink([](zf::LogLevel, std::string_view) {});
    return "/tmp/zf-fuzz-replay-" + std::to_string(::getpid());
  }();
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  zf::Options options;
  std::string error;
  if (!zf::readReplayHeader(file, options, error)) return 0;
  options.replay = file;
  zf::test::HeadlessEngine headless;
  if (options.replayRecord) zf::loadRecord(*options.replayRecord, headless.prefs);
  zf::Replay replay(headless.world(), options, options.scene);
  if (replay.begin()) {
    for (std::int64_t frame = 0; frame < 4 && !replay.finished(); ++frame)
      if (!replay.beforeFrame(frame) || !replay.afterFrame(frame + 1)) break;
  }
  return 0;
}
