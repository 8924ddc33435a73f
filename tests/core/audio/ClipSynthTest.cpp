/*
 * Checks the synthesiser that turns JSON descriptions into audio clips. The first tests call it
 * directly and look at the length, repeatability and shape of the samples, then at note names and
 * at the errors for bad descriptions. The later ones go through the asset library with a small
 * temporary clip file, and finally run every clip the game ships. Samples are judged by properties
 * such as peaks and sign changes, not against stored recordings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/audio/ClipSynth.h"
#include "core/scene/Assets.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

namespace zf {
namespace {

Json parse(const char* text) {
  return Json::parse(text);
}

// Counts sign changes between neighbours in the range from `from` up to but not including `to`.
// Zero counts as positive, so -1, 0, 1 is one crossing and not two. A rising count over equal
// spans means a rising pitch.
int zeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return n;
}

struct LengthCase {
  const char* description;
  int rate;
  std::size_t samples;
};

TEST(ClipSynthTest, MakesAClipOfTheDescribedLength) {
  // The expected count is the length in seconds times the rate, which is 22050 unless given. The
  // two parts end at 0.2 + 0.1 = 0.3 s, giving 6615. The notes take 1 + 2 + 1 = 4 beats of half a
  // second, so 2 s and 44100 samples.
  const LengthCase cases[] = {
      {R"({"duration": 0.25})", 22050, 5513},  // 5512.5 rounds up
      {R"({"rate": 44100, "wave": "saw", "duration": 0.5})", 44100, 22050},
      // Parts end where the last one ends.
      {R"({"parts": [{"duration": 0.1}, {"wave": "noise", "start": 0.2, "duration": 0.1}]})", 22050,
       6615},
      // A given duration pads past the last part.
      {R"({"duration": 1, "parts": [{"duration": 0.1}]})", 22050, 22050},
      // Four beats at 120 a minute, the second note two beats long, a trailing rest.
      {R"({"notes": ["C4", "E4:2", "-"], "tempo": 120})", 22050, 44100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const AudioClip clip = synthesiseClip(parse(c.description), "c");
    EXPECT_EQ(clip.sampleRate(), c.rate);
    EXPECT_EQ(clip.samples().size(), c.samples);
    EXPECT_FLOAT_EQ(clip.length(), static_cast<float>(c.samples) / static_cast<float>(c.rate));
    EXPECT_EQ(clip.name(), "c");
  }
}

TEST(ClipSynthTest, SameDescriptionSameSamplesAndSeedsSeparateNoise) {
  const Json d = parse(R"({"parts": [{"wave": "noise", "duration": 0.2, "decay": 0.1},
                                     {"wave": "square", "frequency": 300, "sweep": -200,
                                      "duration": 0.2, "volume": 0.3}]})");
  // Noise has to be repeatable as well: the same description must give identical samples on every
  // call.
  EXPECT_EQ(synthesiseClip(d, "a").samples(), synthesiseClip(d, "a").samples());

  // Only the seed varies, so any difference between two results comes from it.
  const auto noise = [](int seed) {
    Json j = {{"wave", "noise"}, {"duration", 0.05}, {"seed", seed}};
    return synthesiseClip(j, "n").samples();
  };
  EXPECT_EQ(noise(3), noise(3));
  EXPECT_NE(noise(3), noise(4));
}

TEST(ClipSynthTest, WavesEnvelopeSweepAndMix) {
  // A square wave sits at plus or minus its volume.
  const auto square = synthesiseClip(parse(R"({"wave": "square", "frequency": 100,
                                               "duration": 0.1, "volume": 0.5})"),
                                     "s")
                          .samples();
  // An assertion, so that a wrong wave stops at its first bad sample and does not report
  // thousands. Exact comparison works because 0.5 has an exact float value.
  for (float s : square)
    ASSERT_TRUE(s == 0.5f || s == -0.5f) << s;

  // The attack rises from silence and the decay falls back to it.
  const auto env = synthesiseClip(parse(R"({"wave": "square", "frequency": 50, "duration": 0.2,
                                            "attack": 0.05, "decay": 0.05})"),
                                  "e")
                       .samples();
  // With a square wave the size of a sample is the envelope itself. The first sample is exactly
  // silent, while the last is only required to be close to it.
  EXPECT_EQ(env.front(), 0.0f);
  EXPECT_LT(std::abs(env.back()), 0.01f);
  // The middle is at 0.1 s, after the attack ends at 0.05 s and before the decay begins at 0.15 s,
  // so the envelope is fully open.
  EXPECT_EQ(std::abs(env[env.size() / 2]), 1.0f);

  // A sweep upward crosses zero more often at the end than at the start.
  const auto sweep =
      synthesiseClip(parse(R"({"frequency": 200, "sweep": 1800, "duration": 1})"), "w").samples();
  // Both counts cover a tenth of the clip, so they can be compared directly; a steady tone would
  // make them nearly equal.
  const std::size_t tenth = sweep.size() / 10;
  EXPECT_GT(zeroCrossings(sweep, sweep.size() - tenth, sweep.size()),
            3 * zeroCrossings(sweep, 0, tenth));

  // Layers add up, and the sum is clamped.
  const auto loud = synthesiseClip(parse(R"({"parts": [
      {"wave": "square", "frequency": 100, "duration": 0.05, "volume": 0.8},
      {"wave": "square", "frequency": 100, "duration": 0.05, "volume": 0.8}]})"),
                                   "l")
                        .samples();
  // Both parts start together at the same frequency, so their peaks coincide: 0.8 + 0.8 = 1.6,
  // which is cut to 1, and likewise to -1 below.
  EXPECT_EQ(*std::max_element(loud.begin(), loud.end()), 1.0f);
  EXPECT_EQ(*std::min_element(loud.begin(), loud.end()), -1.0f);
}

TEST(ClipSynthTest, NoteNames) {
  double hz = 0;
  ASSERT_TRUE(noteFrequency("A4", hz));
  EXPECT_DOUBLE_EQ(hz, 440);
  // One octave down halves the frequency.
  ASSERT_TRUE(noteFrequency("A3", hz));
  EXPECT_DOUBLE_EQ(hz, 220);
  ASSERT_TRUE(noteFrequency("C4", hz));
  // C4 lies nine semitones below A4: 440 / 2^(9/12) is about 261.626.
  EXPECT_NEAR(hz, 261.626, 0.001);
  double sharp = 0, flat = 0;
  ASSERT_TRUE(noteFrequency("C#4", sharp));
  ASSERT_TRUE(noteFrequency("Db4", flat));
  // C sharp and D flat are the same key, so both spellings must give one frequency.
  EXPECT_DOUBLE_EQ(sharp, flat);
  // The refused names cover an empty one, a missing octave, an unknown letter, an octave out of
  // range, a lower-case letter, a character too many and a doubled sharp.
  for (const char* bad : {"", "A", "H4", "A9", "a4", "A#", "A44", "C##4"})
    EXPECT_FALSE(noteFrequency(bad, hz)) << bad;
}

struct BadCase {
  const char* description;
  // Text that must occur in the message: the field, the reason, or both.
  const char* fragment;
};

TEST(ClipSynthTest, BadDescriptionsAreRefusedNamingTheField) {
  // Some values are bad only in combination: a sweep of -2000 from 1000 would end below zero. In
  // lists the message must carry the index, so the second of two parts is reported as parts[1].
  const BadCase cases[] = {
      {R"("beep")", "expected an object"},
      {R"({"wave": "sqare", "duration": 1})", "unknown wave \"sqare\""},
      {R"({"frequncy": 300, "duration": 1})", "frequncy: unknown key"},
      {R"({"frequency": 300})", "duration: required"},
      {R"({"duration": 0})", "duration: must be above 0"},
      {R"({"duration": 500})", "duration"},
      {R"({"rate": 8000, "duration": 1})", "rate"},
      {R"({"frequency": 20000, "duration": 1})", "frequency"},
      {R"({"frequency": 1000, "sweep": -2000, "duration": 1})", "sweep"},
      {R"({"volume": -1, "duration": 1})", "volume"},
      {R"({"duration": "long"})", "expected a number"},
      {R"({"parts": []})", "parts"},
      {R"({"parts": [{"duration": 1}, {"wave": "hum", "duration": 1}]})", "parts[1]: wave"},
      {R"({"notes": "C4 E4"})", "notes"},
      {R"({"notes": ["C4", "X4"]})", "notes[1]"},
      {R"({"notes": ["C4:0"]})", "notes[0]: bad beat count"},
      {R"({"notes": ["C4"], "tempo": 0})", "tempo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    try {
      synthesiseClip(parse(c.description), "pistolShot");
      ADD_FAILURE() << "accepted";
    } catch (const AssetError& e) {
      const std::string what = e.what();
      // Searched for anywhere in the message, as other text may stand before the field.
      EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
    }
  }
}

// Through the asset library, as scene files reach clips.
class ClipAssetTest : public ::testing::Test {
 protected:
  // The order of the members matters: the folder exists first, then its path, and the library is
  // built from that path.
  const test::TempDir tmp{"zf-clips"};
  const std::filesystem::path root = tmp.path();
  void SetUp() override {
    std::filesystem::create_directories(root / "assets");
    std::ofstream(root / "assets" / "clips.json")
        << R"({"click": {"wave": "square", "frequency": 1000, "duration": 0.02},
               "broken": {"wave": "square"}})";
  }
  // Built before SetUp has written the clip file, so the file can only be read later, when a test
  // asks for a clip.
  AssetLibrary assets{root.string()};
};

TEST_F(ClipAssetTest, ClipsComeFromTheContentFileAndABadOneNamesItself) {
  auto click = assets.get<AudioClip>("click");
  ASSERT_TRUE(click);
  EXPECT_EQ(click->name(), "click");
  // 0.02 s at the default rate of 22050 is 441 samples. The clip loads although "broken" stands in
  // the same file, so one bad description does not spoil the others.
  EXPECT_EQ(click->sampleCount(), 441);
  EXPECT_EQ(assets.get<AudioClip>("click"), click);  // made once, shared

  try {
    assets.get<AudioClip>("broken");
    ADD_FAILURE() << "accepted";
  } catch (const AssetError& e) {
    // Searching backwards from position 0 can match only at the very start, so the message must
    // begin with the file, the clip and the field that is missing.
    EXPECT_EQ(std::string(e.what()).rfind(
                  (root / "assets" / "clips.json").string() + ": broken: duration", 0),
              0u)
        << e.what();
  }
}

TEST(ContentClipsTest, EveryClipOfTheGameSynthesises) {
  const auto file = test::sourceContent() / "assets/clips.json";
  std::ifstream in(file);
  // Without this check a missing file would show up as a parse error that does not say which path
  // was tried.
  ASSERT_TRUE(in) << file;
  const Json clips = Json::parse(in);
  ASSERT_TRUE(clips.is_object());
  for (const auto& [name, description] : clips.items()) {
    SCOPED_TRACE(name);
    // Errors are caught clip by clip, so one run lists every bad description in the file.
    try {
      const AudioClip clip = synthesiseClip(description, name);
      EXPECT_GT(clip.length(), 0.0f);
    } catch (const AssetError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

}  // namespace
}  // namespace zf
