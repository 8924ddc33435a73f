/*
 * Gathers frame times and draw counts for the running match and joins them with its report and the
 * process's memory figures in one line of JSON. sceneLoaded() has to follow each scene load: it
 * finds the new MatchStats, drops the old counts and listens for the match's end. That event
 * appends the line to the file given to open(), while the stats command answers such a line on
 * request. Without a match, the per-frame calls do nothing.
 */
#include "app/MatchStatsOutput.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "app/Limits.h"
#include "core/object/World.h"
#include "stats/MatchStats.h"

namespace zf {

namespace {
// Resident and peak memory of this process, in KiB.
long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  // statm counts pages: with 4096-byte pages, 2500 of them are 10000 KiB.
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long peakKb() {
  rusage usage{};
  // Linux gives ru_maxrss in KiB already.
  return ::getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

// What the allocator has handed out and not had back: a leak shows here before the resident
// size, which also holds the allocator's free pages.
long heapKb() {
  // Large blocks are mapped on their own and counted in hblkhd, so both sums are needed.
  const struct mallinfo2 m = ::mallinfo2();
  return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}
template <class T>
T median(std::vector<T> v) {
  // Needs a non-empty v, and takes a copy because nth_element reorders it. An even count gives the
  // upper middle: 4, 1, 3, 2 gives 3.
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}
}  // namespace

MatchStatsOutput::~MatchStatsOutput() {
  if (m_out) std::fclose(m_out);
}

bool MatchStatsOutput::open(const std::string& file) {
  m_file = file;
  // Append mode keeps the lines of earlier runs.
  m_out = std::fopen(file.c_str(), "a");
  if (!m_out) m_error = "cannot write " + file + ": " + std::strerror(errno);
  return m_out != nullptr;
}

void MatchStatsOutput::sceneLoaded() {
  m_match = m_world.findObjectOfType<MatchStats>();
  m_drawCalls.clear();
  m_triangles.clear();
  if (!m_match) return;
  // The listener holds its own reference, as m_match may point to another scene's match later. It
  // also captures this, which must still exist when the event fires.
  Ref<MatchStats> match = m_match;
  m_match->ended.addListener([this, match] {
    if (match) write(*match);
  });
}

void MatchStatsOutput::frameTook(double ms) {
  if (m_match) m_match->addFrameTime(ms);
}

void MatchStatsOutput::frameDrew(const DrawCounts& counts) {
  if (!m_match) return;
  m_drawCalls.push_back(counts.drawCalls);
  m_triangles.push_back(counts.triangles);
}

std::string MatchStatsOutput::line() const {
  return m_match ? lineOf(*m_match) : std::string();
}

std::string MatchStatsOutput::lineOf(const MatchStats& stats) const {
  // The ordered type keeps insertion order, so level, seed and memory lead the line.
  const nlohmann::ordered_json numbers = stats.report();
  nlohmann::ordered_json line;
  line["level"] = numbers["level"];
  line["seed"] = m_seed;
  // The kernel's peak is only brought up to date now and then: never below the size now.
  const long rss = residentKb();
  line["rssKb"] = rss;
  line["maxRssKb"] = std::max(rss, peakKb());
  line["heapKb"] = heapKb();
  for (const auto& [key, value] : numbers.items())
    if (key != "level") line[key] = value;
  // Guards median() against empty input; both lists grow together, so one test covers them.
  if (!m_drawCalls.empty()) {
    line["drawCalls"] = {{"p50", median(m_drawCalls)}};
    line["triangles"] = {{"p50", median(m_triangles)}};
  }
  return line.dump();
}

void MatchStatsOutput::write(const MatchStats& stats) {
  if (!m_out || !ok()) return;
  const std::string text = lineOf(stats) + "\n";
  // Flushed per line, so a finished match is not left in the buffer if the program dies later.
  if (std::fwrite(text.data(), 1, text.size(), m_out) != text.size() || std::fflush(m_out) != 0)
    m_error = "cannot write " + m_file + ": " + std::strerror(errno);
}

void MatchStatsOutput::addCommands(Console& console, std::function<bool()> step, double frameTime) {
  console.addCommand(
      "stats", [this, step, frameTime](const std::vector<std::string>& args) -> std::string {
        if (!args.empty() && (args[0] != "wait" || args.size() != 2))
          return "error: stats takes nothing, or wait SECONDS";
        if (!m_match) return "error: no match is running";
        if (args.empty()) return line();
        const auto seconds = parseNumber(args[1]);
        if (!seconds) return "error: stats wait: " + quote(args[1]) + " is not a number";
        if (auto problem = checkSeconds(*seconds); !problem.empty())
          return "error: stats wait: " + problem;
        const double frames = std::ceil(*seconds / frameTime - 1e-9);
        if (frames > static_cast<double>(kMaxFrames))
          return "error: stats wait: at most " + std::to_string(kMaxFrames) + " frames at a time";
        // step() may change scene and with it m_match; this reference stays with the match the
        // wait began on. The wait ends early once that match has a result or step() returns false.
        Ref<MatchStats> match = m_match;
        for (double i = 0; i < frames && match && match->result.empty(); ++i)
          if (!step()) break;
        if (!match) return "error: the match was left before its result";
        return lineOf(*match);
      });
}

}  // namespace zf
