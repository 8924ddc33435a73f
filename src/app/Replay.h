#pragma once
// --record FILE / --replay FILE. A recording starts with a header line (seed, frame time, start
// scene, build, and the player record the run started from: every preference as
// [key, type, value]), then holds the touch input of every frame and, after the first frame and
// once a second of frames, a checksum of the game state, and ends with an "end" line (a recording
// without one was cut short).
// A replay runs with the header's seed, frame time and scene on its player record, kept in
// memory (the data folder's store is never written), feeds the recorded input back, and stops
// with one error line at the first checksum that differs. A recording without a checksum, or
// naming a button or an axis the game does not have, is refused before the run.
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Options.h"

namespace zf {

class PreferenceStore;
class World;

// Reads a recording's header into the options it fixes (seed, dt, scene, the player record).
// False with one error line on a missing or foreign file.
bool readReplayHeader(const std::string& file, Options& options, std::string& error);

// Puts every entry of a player record into `store`.
void loadRecord(const std::vector<PreferenceStore::Entry>& record, PreferenceStore& store);

extern const char* const kBuildId;

class Replay {
 public:
  // `record`: the store whose keys a recording's header holds (none: an empty record).
  Replay(World& world, const Options& options, std::string scene,
         const PreferenceStore* record = nullptr);

  // How input is captured after a frame and fed back before one (the input system sets these).
  static std::function<std::string()>& captureInput();
  static std::function<void(const std::string&)>& applyInput();

  bool begin();
  bool beforeFrame(std::int64_t frame);
  bool afterFrame(std::int64_t frame);
  // Writes a recording's end; false with one error line when the recording could not be
  // written or a replay stopped before the recorded end (unless `stopped`: the run was
  // interrupted or failed already, or by a --frames/--seconds limit).
  bool end(bool stopped);
  bool idle() const { return !m_recording && !m_replaying; }
  bool finished() const { return m_replaying && m_nextFrame >= m_lastFrame; }

 private:
  bool read(std::string& error);
  bool writeOk();

  World& m_world;
  const Options& m_options;
  std::string m_scene;
  const PreferenceStore* m_record;
  bool m_recording = false, m_replaying = false, m_writeFailed = false;
  std::ofstream m_out;
  std::map<std::int64_t, std::string> m_inputs;
  std::map<std::int64_t, std::uint64_t> m_checksums;
  std::int64_t m_nextFrame = 0, m_lastFrame = 0;
  std::int64_t m_checkEvery = 60;
};

}  // namespace zf
