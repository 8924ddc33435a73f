/*
 * Writes a run to a text file and plays such a file back, comparing checksums of the game state.
 * readReplayHeader puts the recorded seed, dt, scene and player record into Options; begin() later
 * opens the new recording, or reads the old one whole into maps keyed by frame number. Then
 * beforeFrame feeds input, afterFrame writes or compares, and end() closes the run. Writer and
 * reader must agree on the line forms, on frames counted from 1 and on the 64 KiB line limit, so a
 * change to one needs the other.
 */
#include "app/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "app/Limits.h"
#include "app/StateChecksum.h"
#include "core/input/InputFrame.h"
#include "core/input/InputNames.h"
#include "core/log/Log.h"
#include "core/reflect/JsonReader.h"
#include "core/services/PreferenceStore.h"

namespace zf {

// The extern declaration in Replay.h gives this constant external linkage; a const at namespace
// scope would otherwise be private to its source file.
const char* const kBuildId = "zonefall-0.1";

namespace {

// A frame's input is a few hundred bytes; a longer line is not a recording's (/dev/zero has no
// line end at all).
constexpr std::size_t kMaxLineBytes = 64u << 10;

// getline, with a CRLF ending read as LF; `tooLong` is set (and false returned) on a line
// longer than kMaxLineBytes.
bool readLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  char c = 0;
  bool any = false;
  // `any` tells an empty line, which is a result, from the end of the input, which is not. A last
  // line without '\n' is still returned, but leaves eof() set on the stream, and Replay::read
  // relies on that.
  while (in.get(c)) {
    any = true;
    if (c == '\n') break;
    // Tested after the line end and before the append, so a line of exactly 65536 bytes passes and
    // the next byte is too much. A '\r' counts towards the limit.
    if (line.size() == kMaxLineBytes) {
      tooLong = true;
      return false;
    }
    line += c;
  }
  if (!any) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// 1 to 16 hex digits.
std::optional<std::uint64_t> parseHex(std::string_view text) {
  std::uint64_t v = 0;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, v, 16);
  // from_chars stops at the first character that is no hex digit, so r.ptr must have reached the
  // end: "0x1f" stops at the x and is refused. Too many digits for 64 bits show up in r.ec or in
  // the length.
  if (text.empty() || text.size() > 16 || r.ec != std::errc() || r.ptr != end) return std::nullopt;
  return v;
}

// Fixed width, 16 digits and the closing zero: 255 gives 00000000000000ff, which parseHex reads
// back.
std::string hex(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// One row is, for example, ["volume","float",0.5]. The type names written here have to be the
// three that readRecord accepts; without a store the list is empty.
Json recordJson(const PreferenceStore* store) {
  Json out = Json::array();
  if (!store) return out;
  for (const PreferenceStore::Entry& e : store->entries()) {
    Json value;
    switch (e.type) {
      case PreferenceStore::Type::Int:
        value = e.intValue;
        break;
      case PreferenceStore::Type::Float:
        value = static_cast<double>(e.floatValue);  // every float is a double exactly
        break;
      case PreferenceStore::Type::String:
        value = e.stringValue;
        break;
    }
    out.push_back(Json::array({e.key, std::string(typeName(e.type)), std::move(value)}));
  }
  return out;
}

// The header's "record": [[key, "int" | "float" | "string", value], ...], each key once, each
// value of its type and range. Empty when it reads well, else what is wrong.
std::string readRecord(const Json& j, std::vector<PreferenceStore::Entry>& out) {
  if (!j.is_array()) return "a list of [key, type, value], not " + shortText(j.dump());
  std::set<std::string> keys;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const Json& row = j[i];
    const std::string at = "entry " + std::to_string(i + 1) + ": ";
    if (!row.is_array() || row.size() != 3 || !row[0].is_string() || !row[1].is_string())
      return at + "[key, type, value], not " + shortText(row.dump());
    PreferenceStore::Entry e;
    e.key = row[0].get<std::string>();
    const std::string type = row[1].get<std::string>();
    const Json& v = row[2];
    const std::string bad =
        at + quote(e.key) + " of type " + shortText(type) + " holds " + shortText(v.dump());
    if (type == "int") {
      // The JSON library keeps whole numbers that are not negative as unsigned. They are compared
      // unsigned, because 18446744073709551615 taken as int64_t would become -1 and pass the
      // range.
      if (!v.is_number_integer() ||
          (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                  : v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                        v.get<std::int64_t>() > std::numeric_limits<int>::max()))
        return bad + ", not a whole number from -2147483648 to 2147483647";
      e.type = PreferenceStore::Type::Int;
      e.intValue = static_cast<int>(v.get<std::int64_t>());
    } else if (type == "float") {
      // Written as "not within" so that a NaN would fail too. The test must precede the cast
      // below: a double beyond float's range, such as 1e39, has no defined conversion.
      if (!v.is_number() || !(std::fabs(v.get<double>()) <= std::numeric_limits<float>::max()))
        return bad + ", not a number within a float's range";
      e.type = PreferenceStore::Type::Float;
      e.floatValue = static_cast<float>(v.get<double>());
    } else if (type == "string") {
      if (!v.is_string()) return bad + ", not text";
      e.type = PreferenceStore::Type::String;
      e.stringValue = v.get<std::string>();
    } else {
      return at + quote(e.key) + ": the type " + shortText(type) +
             " is none of int, float and string";
    }
    if (!keys.insert(e.key).second) return at + quote(e.key) + " a second time";
    out.push_back(std::move(e));
  }
  return {};
}

// Names a replayed frame may hold: the game's buttons and axes.
std::string unknownName(const InputFrame& f) {
  auto known = [](const auto& names, const std::string& name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
  };
  for (const std::string& b : f.held)
    if (!known(input::kButtonNames, b)) return "the button " + quote(b) + " is not the game's";
  for (const auto& a : f.axes)
    if (!known(input::kAxisNames, a.first))
      return "the axis " + quote(a.first) + " is not the game's";
  return {};
}
}  // namespace

// Only keys in the record are set. Others already in `store` stay, so the recorded start is
// matched only by a store that was empty before.
void loadRecord(const std::vector<PreferenceStore::Entry>& record, PreferenceStore& store) {
  for (const PreferenceStore::Entry& e : record) {
    switch (e.type) {
      case PreferenceStore::Type::Int:
        store.setInt(e.key, e.intValue);
        break;
      case PreferenceStore::Type::Float:
        store.setFloat(e.key, e.floatValue);
        break;
      case PreferenceStore::Type::String:
        store.setString(e.key, e.stringValue);
        break;
    }
  }
}

// One function for the whole process, shared by every Replay. Being a local static it exists from
// the first call on, whenever the input system sets it. It is empty until then, so afterFrame
// tests it before calling.
std::function<std::string()>& Replay::captureInput() {
  static std::function<std::string()> f;
  return f;
}

std::function<void(const std::string&)>& Replay::applyInput() {
  static std::function<void(const std::string&)> f;
  return f;
}

bool readReplayHeader(const std::string& file, Options& options, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  bool tooLong = false;
  // An overlong first line also makes readLine answer false, but it gets its own message below.
  // What is left here is a file that cannot be opened or has no bytes.
  if (!in || (!readLine(in, line, tooLong) && !tooLong)) {
    error = "replay: cannot read " + file;
    return false;
  }
  auto notARecording = [&](const std::string& why) {
    error = "replay: " + file + " is not a recording (" + shortText(why, 200) + ")";
    return false;
  };
  if (tooLong) return notARecording("its first line is longer than 64 KiB");
  try {
    const Json h = parseJson(line, "header");
    if (!h.is_object() || !h.contains("zonefall-replay") || h["zonefall-replay"] != 1)
      return notARecording("no \"zonefall-replay\": 1 in its first line");
    const JsonObject r(h, "header", "");
    // The header's numbers obey the command line's rules: it stands in for --seed, --dt and
    // --scene.
    const Json* seed = r.find("seed");
    if (!seed || !seed->is_number_unsigned())
      return notARecording("seed: a whole number from 0 to 2^64-1, not " +
                           (seed ? shortText(seed->dump()) : std::string("missing")));
    const double dt = r.required<double>("dt");
    if (auto problem = checkFrameTime(dt); !problem.empty()) return notARecording("dt: " + problem);
    const Json* scene = r.find("scene");
    if (!scene || !scene->is_string())
      return notARecording("scene: a scene's name or build index in quotes, not " +
                           (scene ? shortText(scene->dump()) : std::string("missing")));
    // Stays without a value when the header has no "record", while an empty list gives a value
    // with no entries. Options::replayRecord keeps the two cases apart.
    std::optional<std::vector<PreferenceStore::Entry>> record;
    if (const Json* rec = r.find("record")) {
      record.emplace();
      if (auto problem = readRecord(*rec, *record); !problem.empty())
        return notARecording("record: " + problem);
    }
    // Assigned only after seed, dt, scene and record have passed, so a fault in one of these
    // leaves the options as they were.
    options.seed = seed->get<std::uint64_t>();
    options.dt = dt;
    options.scene = scene->get<std::string>();
    options.replayRecord = std::move(record);
    // Another build only earns a warning, as the checksums decide whether the run still matches.
    if (const std::string build = r.get<std::string>("build", "?"); build != kBuildId)
      Log::warning("replay: recorded by " + shortText(build) + ", this is " + kBuildId);
  } catch (const JsonError& e) {
    // "header: not valid JSON: ...", "header: seed: ...": the reader's line names the field.
    return notARecording(e.what());
  }
  return true;
}

// `options` is kept by reference and `record` as a pointer: both must outlive this object.
Replay::Replay(World& world, const Options& options, std::string scene,
               const PreferenceStore* record)
    : m_world(world), m_options(options), m_scene(std::move(scene)), m_record(record) {
  // Frames in a second of game time: 60 for a dt of 1/60, 3 for 0.3. With a dt of 4 the rounding
  // gives 0, and max keeps the modulo in afterFrame from dividing by it.
  m_checkEvery = std::max<std::int64_t>(1, std::llround(1.0 / options.dt));
}

bool Replay::begin() {
  if (!m_options.record.empty()) {
    m_out.open(m_options.record, std::ios::trunc);
    if (!m_out) {
      Log::error("record: cannot write " + m_options.record);
      return false;
    }
    const Json header{{"zonefall-replay", 1}, {"seed", m_options.seed},
                      {"dt", m_options.dt},   {"scene", m_scene},
                      {"build", kBuildId},    {"record", recordJson(m_record)}};
    // A string that is not UTF-8 is kept with U+FFFD in its place.
    const std::string line = header.dump(-1, ' ', false, Json::error_handler_t::replace);
    // readLine would refuse a longer header at playback, so the recording fails now rather than
    // after the run.
    if (line.size() > kMaxLineBytes) {
      Log::error("record: the player record takes " + std::to_string(line.size()) +
                 " bytes, more than a recording's first line holds (64 KiB)");
      return false;
    }
    m_out << line << "\n";
    m_recording = true;
    if (!writeOk()) return false;
  }
  if (!m_options.replay.empty()) {
    std::string error;
    if (!read(error)) {
      Log::error("replay: " + m_options.replay + ": " + error);
      return false;
    }
    m_replaying = true;
  }
  return true;
}

// Every line is checked before the run starts: a recording holds "f N INPUT" for frames 1, 2, 3
// ..., "c N CHECKSUM" after some of them, and "end N" last. Anything else, or a recording that
// stops before its "end" line, is refused.
bool Replay::read(std::string& error) {
  std::ifstream in(m_options.replay, std::ios::binary);
  std::string line;
  bool tooLong = false;
  readLine(in, line, tooLong);  // the header, read by readReplayHeader
  std::int64_t lineNo = 1;
  bool ended = false;
  // An overlong line makes readLine false as well; without `|| tooLong` the loop would end as if
  // the file were over.
  while (readLine(in, line, tooLong) || tooLong) {
    ++lineNo;
    auto bad = [&](const std::string& what) {
      // A last line without its line end was cut in the middle.
      if (in.eof())
        error = "cut short after frame " + std::to_string(m_lastFrame) + " (no \"end\" line)";
      else
        error = "line " + std::to_string(lineNo) + ": " + what + ": " + quote(line);
      return false;
    };
    if (tooLong) return bad("longer than 64 KiB");
    if (ended) return bad("a line after the end");
    // "f 12 INPUT" splits into the kind "f", the number 12 and the value, which is everything
    // after the second space and may itself hold spaces.
    const auto space = line.find(' ');
    const std::string kind = line.substr(0, space);
    if (kind != "f" && kind != "c" && kind != "end") return bad("not a recording's line");
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    const auto space2 = rest.find(' ');
    const auto number = parseCount(rest.substr(0, space2), static_cast<std::uint64_t>(kMaxFrames));
    if (!number) return bad("no frame number of at most " + std::to_string(kMaxFrames));
    const auto frame = static_cast<std::int64_t>(*number);
    const std::string value = space2 == std::string::npos ? "" : rest.substr(space2 + 1);
    if (kind == "f") {
      // m_lastFrame starts at 0, so the first frame has to be 1, and a missing or repeated line is
      // caught at once.
      if (frame != m_lastFrame + 1)
        return bad("frame " + std::to_string(m_lastFrame + 1) + " expected");
      InputFrame input;
      std::string why;
      // The parsed frame serves only the checks. The text itself is stored, since applyInput takes
      // text.
      if (!InputFrame::parse(value, input, &why)) return bad("bad input (" + why + ")");
      if (why = unknownName(input); !why.empty()) return bad(why);
      m_inputs[frame] = value;
      m_lastFrame = frame;
    } else if (kind == "c") {
      const auto sum = parseHex(value);
      // A checksum has to follow its own frame's line, before the next "f" line.
      if (frame != m_lastFrame || !sum) return bad("not a checksum of the last frame");
      m_checksums[frame] = *sum;
    } else if (kind == "end" && space2 == std::string::npos) {
      if (frame != m_lastFrame) return bad("the end is not the last frame");
      ended = true;
    } else {
      return bad("not a recording's line");
    }
  }
  if (in.bad()) {
    error = "cannot read";
    return false;
  }
  // Reached when the file stops cleanly at a line end; a cut inside a line was already answered by
  // `bad`.
  if (!ended) {
    error = "cut short after frame " + std::to_string(m_lastFrame) + " (no \"end\" line)";
    return false;
  }
  if (m_checksums.empty()) {
    error = "holds no checksum line: nothing to check the replay against";
    return false;
  }
  return true;
}

bool Replay::beforeFrame(std::int64_t frame) {
  if (!m_replaying) return true;
  // Frames are numbered from 1 as they are written after their tick.
  auto it = m_inputs.find(frame + 1);
  // The first pair of parentheses fetches the stored function, the second calls it. Past the
  // recorded frames it gets an empty text.
  if (applyInput()) applyInput()(it == m_inputs.end() ? std::string() : it->second);
  return true;
}

bool Replay::afterFrame(std::int64_t frame) {
  // Despite its name this is the frame just finished. finished() and end() read it, so it is set
  // before any return.
  m_nextFrame = frame;
  if (m_recording) {
    m_out << "f " << frame << " " << (captureInput() ? captureInput()() : std::string()) << "\n";
    // The first frame too, so that a recording shorter than a second is checked.
    if (frame == 1 || frame % m_checkEvery == 0)
      m_out << "c " << frame << " " << hex(stateChecksum(m_world)) << "\n";
    if (!writeOk()) return false;
  }
  if (m_replaying) {
    auto it = m_checksums.find(frame);
    if (it != m_checksums.end()) {
      // Taken at the same point of the frame as in recording, after the tick. Moving either call
      // would make sums differ without a change in the game.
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

bool Replay::end(bool stopped) {
  if (m_recording) {
    // read() demands that this number equals the last "f" line's. It is written for an interrupted
    // run too, so that a shortened recording can still be replayed.
    m_out << "end " << m_nextFrame << "\n";
    // The stream buffers, so a full disk may show only here; the flush has to come before writeOk
    // looks at the stream.
    m_out.flush();
    return writeOk();
  }
  // A replay that stops early, not because it was asked to, is not the recorded run.
  if (m_replaying && !stopped && !finished() && !m_options.frames && !m_options.seconds) {
    Log::error("replay: stopped at frame " + std::to_string(m_nextFrame) +
               " before the recording's end at frame " + std::to_string(m_lastFrame));
    return false;
  }
  return true;
}

// A failed stream stays failed, so later calls answer false as well, while m_writeFailed keeps the
// error to one line even when afterFrame and end() both come here.
bool Replay::writeOk() {
  if (m_out) return true;
  if (!m_writeFailed) Log::error("record: cannot write " + m_options.record);
  m_writeFailed = true;
  return false;
}

}  // namespace zf
