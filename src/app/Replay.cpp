#include "app/Replay.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/StateChecksum.h"
#include "core/log/Log.h"

namespace zf {

const char* const kBuildId = "zonefall-0.1";

namespace {
using Json = nlohmann::json;

std::string hex(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}
}  // namespace

std::function<std::string()>& Replay::captureInput() {
  static std::function<std::string()> f;
  return f;
}

std::function<void(const std::string&)>& Replay::applyInput() {
  static std::function<void(const std::string&)> f;
  return f;
}

bool readReplayHeader(const std::string& file, Options& options, std::string& error) {
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) {
    error = "replay: cannot read " + file;
    return false;
  }
  try {
    const Json h = Json::parse(line);
    if (!h.is_object() || h.value("zonefall-replay", 0) != 1)
      throw std::runtime_error("not a recording");
    options.seed = h.at("seed").get<std::uint64_t>();
    options.dt = h.at("dt").get<double>();
    options.scene = h.at("scene").get<std::string>();
    if (h.value("build", std::string()) != kBuildId)
      Log::warning("replay: recorded by " + h.value("build", std::string("?")) + ", this is " +
                   kBuildId);
  } catch (const std::exception& e) {
    error = "replay: " + file + " is not a recording (" + e.what() + ")";
    return false;
  }
  return true;
}

Replay::Replay(World& world, const Options& options, std::string scene)
    : m_world(world), m_options(options), m_scene(std::move(scene)) {
  m_checkEvery = std::max<std::int64_t>(1, std::llround(1.0 / options.dt));
}

bool Replay::begin() {
  if (!m_options.record.empty()) {
    m_out.open(m_options.record, std::ios::trunc);
    if (!m_out) {
      Log::error("record: cannot write " + m_options.record);
      return false;
    }
    const Json header{{"zonefall-replay", 1},
                      {"seed", m_options.seed},
                      {"dt", m_options.dt},
                      {"scene", m_scene},
                      {"build", kBuildId}};
    m_out << header.dump() << "\n";
    m_recording = true;
  }
  if (!m_options.replay.empty()) {
    std::ifstream in(m_options.replay);
    std::string line;
    std::getline(in, line);  // the header, read by readReplayHeader
    while (std::getline(in, line)) {
      std::istringstream ls(line);
      std::string kind;
      std::int64_t frame = 0;
      if (!(ls >> kind >> frame)) continue;
      std::string rest;
      std::getline(ls, rest);
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      if (kind == "f") {
        m_inputs[frame] = rest;
        m_lastFrame = std::max(m_lastFrame, frame);
      } else if (kind == "c") {
        m_checksums[frame] = std::stoull(rest, nullptr, 16);
      }
    }
    m_replaying = true;
  }
  return true;
}

bool Replay::beforeFrame(std::int64_t frame) {
  if (!m_replaying) return true;
  // Frames are numbered from 1 as they are written after their tick.
  auto it = m_inputs.find(frame + 1);
  if (applyInput()) applyInput()(it == m_inputs.end() ? std::string() : it->second);
  return true;
}

bool Replay::afterFrame(std::int64_t frame) {
  m_nextFrame = frame;
  if (m_recording) {
    m_out << "f " << frame << " " << (captureInput() ? captureInput()() : std::string()) << "\n";
    if (frame % m_checkEvery == 0)
      m_out << "c " << frame << " " << hex(stateChecksum(m_world)) << "\n";
  }
  if (m_replaying) {
    auto it = m_checksums.find(frame);
    if (it != m_checksums.end()) {
      const std::uint64_t now = stateChecksum(m_world);
      if (now != it->second) {
        Log::error("replay: state differs at frame " + std::to_string(frame) + " (recorded " +
                   hex(it->second) + ", now " + hex(now) + ")");
        return false;
      }
    }
  }
  return true;
}

void Replay::end() {
  if (m_recording) m_out.flush();
}

}  // namespace zf
