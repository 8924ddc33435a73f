// The desktop's mixer: gains by distance and side, resampling, loops, pauses and clipping.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/audio/AudioClip.h"
#include "core/math/Math.h"
#include "platform/desktop/AudioMixer.h"

namespace zf {
namespace {

std::shared_ptr<const AudioClip> constantClip(int rate, int samples, float value = 0.5f) {
  return std::make_shared<AudioClip>("c", rate, std::vector<float>(samples, value));
}

VoiceParams flat(std::shared_ptr<const AudioClip> clip, float volume = 1) {
  VoiceParams p;
  p.clip = std::move(clip);
  p.volume = volume;
  return p;
}

TEST(AudioMixerTest, DistanceGainFollowsTheInverseLawBetweenMinAndMax) {
  struct Case {
    float distance, expected;
  };
  const Case cases[] = {{0, 1}, {1, 1}, {2, 0.5f}, {4, 0.25f}, {10, 0.1f}, {50, 0.1f}};
  for (const Case& c : cases)
    EXPECT_NEAR(distanceGain(c.distance, 1, 10), c.expected, 1e-6f) << c.distance;
}

TEST(AudioMixerTest, SpatialVoicesFadeWithDistanceAndPanToTheirSide) {
  VoiceParams v = flat(constantClip(44100, 10));
  v.spatialBlend = 1;
  v.minDistance = 1;
  v.maxDistance = 100;
  // The listener looks along +Z: +X is its right.
  v.position = {4, 0, 0};
  StereoGain g = voiceGain(v, {0, 0, 0}, kIdentity);
  EXPECT_NEAR(g.left, 0, 1e-5f);
  EXPECT_NEAR(g.right, 0.25f, 1e-5f);
  // Turned around, the same voice is on its left.
  g = voiceGain(v, {0, 0, 0}, math::euler(0, 180, 0));
  EXPECT_NEAR(g.left, 0.25f, 1e-5f);
  EXPECT_NEAR(g.right, 0, 1e-5f);
  // Straight ahead: both sides alike.
  v.position = {0, 0, 2};
  g = voiceGain(v, {0, 0, 0}, kIdentity);
  EXPECT_NEAR(g.left, 0.5f, 1e-5f);
  EXPECT_NEAR(g.right, 0.5f, 1e-5f);
  // Half spatial: halfway between flat and placed.
  v.spatialBlend = 0.5f;
  v.position = {0, 0, 4};
  g = voiceGain(v, {0, 0, 0}, kIdentity);
  EXPECT_NEAR(g.left, 0.625f, 1e-5f);
  // Flat voices ignore where they are.
  v.spatialBlend = 0;
  v.volume = 0.8f;
  v.position = {300, 0, 0};
  g = voiceGain(v, {0, 0, 0}, kIdentity);
  EXPECT_NEAR(g.left, 0.8f, 1e-5f);
  EXPECT_NEAR(g.right, 0.8f, 1e-5f);
}

TEST(AudioMixerTest, VoicesPlayAtTheirVolumeAndEndWhenTheirClipRunsOut) {
  AudioMixer mixer(44100);
  // A 22050 Hz clip lasts twice as many frames at 44100.
  const VoiceId id = mixer.start(flat(constantClip(22050, 100), 0.5f));
  std::vector<float> out(2 * 150);
  mixer.mix(out.data(), 150);
  EXPECT_NEAR(out[0], 0.25f, 1e-6f);
  EXPECT_NEAR(out[1], 0.25f, 1e-6f);
  EXPECT_TRUE(mixer.playing(id));
  mixer.mix(out.data(), 150);
  EXPECT_NEAR(out[2 * 40], 0.25f, 1e-6f);  // frame 190: still inside
  EXPECT_EQ(out[2 * 60], 0.0f);            // frame 210: over
  EXPECT_FALSE(mixer.playing(id));
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(AudioMixerTest, LoopsPausesStopsAndOffsets) {
  AudioMixer mixer(44100);
  const VoiceId loop = mixer.start(flat(constantClip(44100, 10)));
  mixer.setLoop(loop, true);
  std::vector<float> out(2 * 100);
  mixer.mix(out.data(), 100);
  EXPECT_NEAR(out[2 * 99], 0.5f, 1e-6f);
  EXPECT_TRUE(mixer.playing(loop));

  mixer.setPaused(loop, true);
  mixer.mix(out.data(), 100);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_TRUE(mixer.playing(loop));
  mixer.setPaused(loop, false);
  mixer.setVolume(loop, 2);
  mixer.mix(out.data(), 1);
  EXPECT_NEAR(out[0], 1.0f, 1e-6f);
  mixer.stop(loop);
  EXPECT_FALSE(mixer.playing(loop));

  // Started half a second in, a one-second clip has half a second left.
  VoiceParams late = flat(constantClip(1000, 1000));
  late.offset = 0.5f;
  const VoiceId id = mixer.start(late);
  std::vector<float> second(2 * 44100);
  mixer.mix(second.data(), 44100);
  EXPECT_GT(second[2 * 21000], 0.0f);
  EXPECT_EQ(second[2 * 23000], 0.0f);
  EXPECT_FALSE(mixer.playing(id));
  // Operations on ended or unknown voices are ignored.
  mixer.setVolume(id, 1);
  mixer.stop(12345);
}

TEST(AudioMixerTest, TheMixIsClippedAndResamplingInterpolates) {
  AudioMixer mixer(44100);
  for (int i = 0; i < 4; ++i)
    mixer.start(flat(constantClip(44100, 100, 0.6f)));
  std::vector<float> out(2 * 10);
  mixer.mix(out.data(), 10);
  EXPECT_EQ(out[0], 1.0f);

  AudioMixer up(44100);
  // Two samples at a quarter of the rate: the frames between them step linearly.
  up.start(flat(std::make_shared<AudioClip>("ramp", 11025, std::vector<float>{0, 1, 1})));
  std::vector<float> ramp(2 * 4);
  up.mix(ramp.data(), 4);
  EXPECT_NEAR(ramp[0], 0.0f, 1e-6f);
  EXPECT_NEAR(ramp[2], 0.25f, 1e-6f);
  EXPECT_NEAR(ramp[4], 0.5f, 1e-6f);
  EXPECT_NEAR(ramp[6], 0.75f, 1e-6f);
}

}  // namespace
}  // namespace zf
