#pragma once
// The program's side of the match statistics (stats/MatchStats.h): it hands the wall time
// of every frame to the running match, writes each match's line to the --stats file when the
// match is left or the run ends, and answers the console:
//
//   stats                  the running match's line
//   stats wait SECONDS     advances the game until the match has its result (or SECONDS have
//                          passed, or the match is gone), then answers its line
//
// A line is one JSON object: the match's numbers with the run's seed and the program's memory
// after "level" (resident, peak resident and the heap in use, in KiB):
//   {"level":1,"seed":7,"rssKb":61000,"maxRssKb":64000,"heapKb":21000,"result":"win",...}
// A window's run adds the draw calls and triangles per frame, as p50:
//   ...,"drawCalls":{"p50":180},"triangles":{"p50":121000}}
// The file is opened for appending, so that runs (and several processes) can share one.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/object/Ref.h"
#include "platform/frontend/DrawCounts.h"

namespace zf {

class Console;
class MatchStats;
class World;

class MatchStatsOutput {
 public:
  MatchStatsOutput(World& world, std::uint64_t seed) : m_world(world), m_seed(seed) {}
  ~MatchStatsOutput();
  MatchStatsOutput(const MatchStatsOutput&) = delete;
  MatchStatsOutput& operator=(const MatchStatsOutput&) = delete;

  // Opens `file` for appending; false, with error(), when it cannot be written.
  bool open(const std::string& file);
  // After each scene switch: takes up the new scene's match, if it has one.
  void sceneLoaded();
  void frameTook(double ms);
  // What a window's frame drew: the line adds the p50 of draw calls and triangles.
  void frameDrew(const DrawCounts& counts);
  // The running match's line; empty without a match.
  std::string line() const;
  // False once a line could not be written; error() says why.
  bool ok() const { return m_error.empty(); }
  const std::string& error() const { return m_error; }

  // `step` runs one frame and answers false when the run is to stop instead.
  void addCommands(Console& console, std::function<bool()> step, double frameTime);

 private:
  std::string lineOf(const MatchStats& stats) const;
  void write(const MatchStats& stats);

  World& m_world;
  std::uint64_t m_seed;
  std::string m_file;
  std::FILE* m_out = nullptr;
  std::string m_error;
  Ref<MatchStats> m_match;
  std::vector<int> m_drawCalls;  // the running match's frames
  std::vector<long long> m_triangles;
};

}  // namespace zf
