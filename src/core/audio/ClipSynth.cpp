/*
 * Turns a JSON clip description into an AudioClip whose samples are computed from tones. Reader
 * checks the description into a Plan, a list of tones with one random seed each, so a bad entry
 * throws AssetError before any sample is made. synthesiseClip then works out the length and hands
 * AudioClip a function that owns the plan, adds up the tones, applies the gain and clamps. Because
 * tones are added, the buffer that function receives must start out silent.
 */
#include "core/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/math/Random.h"
#include "core/scene/Assets.h"

namespace zf {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Long enough for a music loop, short enough that a typo cannot eat the memory.
constexpr double kMaxSeconds = 120;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Tone {
  Wave wave = Wave::Sine;
  double frequency = 440, sweep = 0, duration = 0, attack = 0, decay = 0, volume = 1, start = 0;
};

// Reads one description object; errors name where in the description they are (the asset
// library puts the file and the clip before it).
class Reader {
 public:
  // Refuses a non-object first, since it.key() works only on objects, then any key not in `keys`.
  // The reader keeps a reference to `j`, so the JSON must outlive it.
  Reader(const Json& j, const std::string& /*clip*/, std::string where,
         std::initializer_list<const char*> keys)
      : m_j(j), m_where(std::move(where)) {
    if (!j.is_object()) fail("expected an object, got " + jsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
        fail(it.key() + ": unknown key");
  }

  bool has(const char* key) const { return m_j.contains(key); }
  // Throws the JSON library's own exception, not AssetError, when the key is absent, so callers
  // check that it is there first.
  const Json& at(const char* key) const { return m_j.at(key); }

  // The fallback is returned without the range check, which lets a caller pass a value outside
  // [lo, hi] to mean absent, as synthesiseClip does with -1.
  double number(const char* key, double fallback, double lo, double hi) const {
    if (!has(key)) return fallback;
    const Json& v = m_j.at(key);
    if (!v.is_number()) fail(std::string(key) + ": expected a number, got " + jsonTypeName(v));
    const double d = v.get<double>();
    if (!(d >= lo && d <= hi))
      fail(std::string(key) + ": " + v.dump() + " is outside " + range(lo, hi));
    return d;
  }

  std::string text(const char* key, const std::string& fallback) const {
    if (!has(key)) return fallback;
    const Json& v = m_j.at(key);
    if (!v.is_string()) fail(std::string(key) + ": expected a string, got " + jsonTypeName(v));
    return v.get<std::string>();
  }

  [[noreturn]] void fail(const std::string& what) const {
    throw AssetError((m_where.empty() ? "" : m_where + ": ") + what);
  }

 private:
  static std::string range(double lo, double hi) {
    auto num = [](double d) {
      std::string s = std::to_string(d);
      s.erase(s.find_last_not_of('0') + 1);
      if (s.back() == '.') s.pop_back();
      return s;
    };
    return "[" + num(lo) + ", " + num(hi) + "]";
  }

  const Json& m_j;
  std::string m_where;
};

Wave readWave(const Reader& r) {
  const std::string w = r.text("wave", "sine");
  if (w == "sine") return Wave::Sine;
  if (w == "square") return Wave::Square;
  if (w == "saw") return Wave::Saw;
  if (w == "triangle") return Wave::Triangle;
  if (w == "noise") return Wave::Noise;
  r.fail("wave: unknown wave \"" + w + "\" (sine, square, saw, triangle or noise)");
}

// Adds one tone into `out` from sample `first`.
void renderTone(std::vector<float>& out, std::size_t first, const Tone& t, int rate, Rng& rng) {
  const auto n = static_cast<std::size_t>(std::lround(t.duration * rate));
  // Phase counts cycles and is accumulated sample by sample, so the waveform stays continuous
  // while a sweep changes the frequency.
  double phase = 0;
  double held = rng.range(-1.0f, 1.0f);
  // The second test cuts a tone that runs past the clip's end, or skips one that starts beyond it,
  // as a given duration can cause.
  for (std::size_t i = 0; i < n && first + i < out.size(); ++i) {
    const double time = static_cast<double>(i) / rate;
    const double frac = phase - std::floor(phase);
    double s = 0;
    switch (t.wave) {
      case Wave::Sine:
        s = std::sin(2 * kPi * frac);
        break;
      case Wave::Square:
        s = frac < 0.5 ? 1 : -1;
        break;
      case Wave::Saw:
        s = 2 * frac - 1;
        break;
      case Wave::Triangle:
        s = 4 * std::abs(frac - 0.5) - 1;
        break;
      case Wave::Noise:
        s = held;
        break;
    }
    // The lower of the two ramps wins, so overlapping ones do not reach full volume: with
    // duration, attack and decay all 0.1 s the peak is 0.5, at 0.05 s. A zero attack or decay is
    // skipped, which also avoids the division.
    double env = 1;
    if (t.attack > 0) env = std::min(env, time / t.attack);
    if (t.decay > 0) env = std::min(env, (t.duration - time) / t.decay);
    out[first + i] += static_cast<float>(t.volume * std::max(env, 0.0) * s);

    // The sweep is linear in time: 880 Hz with sweep -600 over 0.1 s is at 580 Hz after 0.05 s.
    // The division relies on the readers having refused a zero duration.
    const double f = std::max(0.0, t.frequency + t.sweep * (time / t.duration));
    const double next = phase + f / rate;
    // Noise draws a new level every sample, or each period of its frequency.
    if (t.wave == Wave::Noise && (f <= 0 || std::floor(next) != std::floor(phase)))
      held = rng.range(-1.0f, 1.0f);
    phase = next;
  }
}

// The parts of a clip, made into tones placed on the clip's time line.
struct Plan {
  std::vector<Tone> tones;
  std::vector<std::uint64_t> seeds;  // one per tone
  double end = 0;
};

void readTone(const Reader& r, int rate, std::uint64_t seed, Plan& plan) {
  Tone t;
  t.wave = readWave(r);
  const double nyquist = rate / 2.0;
  t.frequency = r.number("frequency", t.wave == Wave::Noise ? 0 : 440, 0, nyquist);
  if (!r.has("duration")) r.fail("duration: required");
  t.duration = r.number("duration", 0, 0, kMaxSeconds);
  if (t.duration <= 0) r.fail("duration: must be above 0");
  t.sweep = r.number("sweep", 0, -nyquist, nyquist);
  // Each value can be in range and the sum not: at rate 22050 the limit is 11025, so 10000 with a
  // sweep of 2000 is refused. With both ends in range, the linear slide between them is too.
  if (t.frequency + t.sweep > nyquist || t.frequency + t.sweep < 0)
    r.fail("sweep: ends at " + std::to_string(t.frequency + t.sweep) + " Hz, outside [0, " +
           std::to_string(static_cast<int>(nyquist)) + "]");
  t.attack = r.number("attack", 0, 0, kMaxSeconds);
  t.decay = r.number("decay", 0, 0, kMaxSeconds);
  t.volume = r.number("volume", 1, 0, 10);
  t.start = r.number("start", 0, 0, kMaxSeconds);
  plan.tones.push_back(t);
  plan.seeds.push_back(static_cast<std::uint64_t>(
      r.number("seed", static_cast<double>(seed), 0, 9007199254740992.0)));
  plan.end = std::max(plan.end, t.start + t.duration);
}

void readNotes(const Reader& r, int rate, std::uint64_t seed, Plan& plan) {
  Tone base;
  base.wave = readWave(r);
  base.attack = r.number("attack", 0, 0, kMaxSeconds);
  base.decay = r.number("decay", 0, 0, kMaxSeconds);
  base.volume = r.number("volume", 1, 0, 10);
  const double start = r.number("start", 0, 0, kMaxSeconds);
  const double beat = 60.0 / r.number("tempo", 120, 1, 1000);
  const auto noteSeed = static_cast<std::uint64_t>(
      r.number("seed", static_cast<double>(seed), 0, 9007199254740992.0));
  const Json& notes = r.at("notes");
  if (!notes.is_array() || notes.empty()) r.fail("notes: expected a list of note names");
  double at = start;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const std::string where = "notes[" + std::to_string(i) + "]";
    if (!notes[i].is_string()) r.fail(where + ": expected a note name, got " + notes[i].dump());
    std::string name = notes[i].get<std::string>();
    double beats = 1;
    // "E4:2" splits into the name E4 and 2 beats, 1 s at tempo 120; without a colon the note lasts
    // one beat.
    if (const auto colon = name.find(':'); colon != std::string::npos) {
      const std::string count = name.substr(colon + 1);
      char* endp = nullptr;
      beats = std::strtod(count.c_str(), &endp);
      if (count.empty() || *endp != '\0' || !(beats > 0 && beats <= 64))
        r.fail(where + ": bad beat count in \"" + notes[i].get<std::string>() + "\"");
      name.resize(colon);
    }
    const double length = beats * beat;
    if (name != "-") {
      Tone t = base;
      if (!noteFrequency(name, t.frequency) || t.frequency > rate / 2.0)
        r.fail(where + ": \"" + name + "\" is not a note (e.g. A4, C#3, Eb5, or - for a rest)");
      t.duration = length;
      t.start = at;
      plan.tones.push_back(t);
      // The index counts rests as well: from seed 1, the notes of ["C4", "-", "E4"] get seeds 1
      // and 3.
      plan.seeds.push_back(noteSeed + i);
    }
    // Rests advance the time too, so a trailing "-" lengthens the sequence by its silence.
    at += length;
  }
  if (at > kMaxSeconds) r.fail("notes: the sequence lasts longer than 120 s");
  plan.end = std::max(plan.end, at);
}

void readPart(const Json& j, const std::string& clip, const std::string& where, int rate,
              std::uint64_t seed, Plan& plan) {
  if (j.is_object() && j.contains("notes")) {
    readNotes(Reader(j, clip, where,
                     {"notes", "tempo", "wave", "attack", "decay", "volume", "start", "seed"}),
              rate, seed, plan);
  } else {
    readTone(Reader(j, clip, where,
                    {"wave", "frequency", "duration", "sweep", "attack", "decay", "volume", "start",
                     "seed"}),
             rate, seed, plan);
  }
}

int readRate(const Json& d) {
  if (!d.is_object() || !d.contains("rate")) return 22050;
  const Json& r = d.at("rate");
  if (r == 22050 || r == 44100) return r.get<int>();
  throw AssetError("rate: " + r.dump() + " is not 22050 or 44100");
}

std::shared_ptr<AudioClip> makeClip(const Json& description, const std::string& name,
                                    AssetLibrary&) {
  return std::make_shared<AudioClip>(synthesiseClip(description, name));
}

[[maybe_unused]] const bool registered = [] {
  AssetLibrary::registerKind<AudioClip>("clips", &makeClip);
  return true;
}();

}  // namespace

// Converts through a note number in which A4 is 12 * (4 + 1) + 9 = 69, and each step of 12 doubles
// the frequency. On false, `hz` is left untouched.
bool noteFrequency(std::string_view note, double& hz) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note.size() > 3) return false;
  const char letter = note[0];
  if (letter < 'A' || letter > 'G') return false;
  int semitone = kSemitone[letter - 'A'];
  std::size_t i = 1;
  if (note[i] == '#' || note[i] == 'b') {
    // May leave 0 to 11, which carries into the neighbouring octave: Cb4 becomes 59, the same as
    // B3, and B#4 becomes 72, the same as C5.
    semitone += note[i] == '#' ? 1 : -1;
    ++i;
  }
  // The length test comes first, so for "A#", where i is already 2, the octave character is not
  // read past the end.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return false;
  const int octave = note[i] - '0';
  const int midi = 12 * (octave + 1) + semitone;
  hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  return true;
}

AudioClip synthesiseClip(const Json& description, const std::string& name) {
  const int rate = readRate(description);
  Plan plan;
  double gain = 1;
  double length = -1;
  if (description.is_object() && description.contains("parts")) {
    Reader top(description, name, "", {"rate", "volume", "duration", "parts"});
    gain = top.number("volume", 1, 0, 10);
    length = top.number("duration", -1, 0, kMaxSeconds);
    if (top.has("duration") && length <= 0) top.fail("duration: must be above 0");
    const Json& parts = top.at("parts");
    if (!parts.is_array() || parts.empty()) top.fail("parts: expected a list of parts");
    for (std::size_t i = 0; i < parts.size(); ++i)
      readPart(parts[i], name, "parts[" + std::to_string(i) + "]", rate, 1 + i, plan);
  } else {
    // A single part: the description is the part, with the clip's rate beside it.
    Json part = description;
    // The rate has already been read, and readPart's key lists would refuse it. The copy is needed
    // because the description is const.
    if (part.is_object()) part.erase("rate");
    readPart(part, name, "", rate, 1, plan);
  }
  // Here -1 still marks a length that was not given. A given one has passed the limit, so the next
  // check catches ends such as start 100 plus duration 50.
  if (length < 0) length = plan.end;
  if (length > kMaxSeconds) throw AssetError("lasts longer than 120 s");

  const auto count = static_cast<int>(std::lround(length * rate));
  return AudioClip(name, rate, count, [plan = std::move(plan), rate, gain](std::vector<float>& s) {
    for (std::size_t i = 0; i < plan.tones.size(); ++i) {
      // A fresh generator for each tone on each call gives the same samples every time, and no
      // tone's noise depends on another's.
      Rng rng(plan.seeds[i]);
      const auto first = static_cast<std::size_t>(std::lround(plan.tones[i].start * rate));
      renderTone(s, first, plan.tones[i], rate, rng);
    }
    // The gain comes before the clamp: two peaks of 0.8 sum to 1.6, and a volume of 0.5 brings
    // that to 0.8 without clipping.
    for (float& v : s)
      v = std::clamp(v * static_cast<float>(gain), -1.0f, 1.0f);
  });
}

}  // namespace zf
