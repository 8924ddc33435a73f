/*
 * Drives audio sources through engine frames against a recording backend and checks what that
 * backend was told. The fixture puts a source with a one second clip on a new object; a test then
 * plays, pauses or stops it, runs frames, and reads the lists of plays and stops in the order they
 * were made. A play record carries a voice id, and looking that id up gives the voice's present
 * state, which is where later changes of volume, position, pause and loop show. Time passes by
 * frames run, so results do not depend on how fast the machine is.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/audio/AudioListener.h"
#include "core/audio/AudioSource.h"
#include "platform/headless/RecordingAudio.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

// Samples are a constant, as the tests here look at length and not at sound. The count is rounded
// because a product such as 0.3 * 22050 may land just under 6615, and a plain cast would then drop
// a sample.
std::shared_ptr<const AudioClip> tone(const std::string& name, double seconds) {
  return std::make_shared<AudioClip>(
      name, 22050,
      std::vector<float>(static_cast<std::size_t>(std::lround(seconds * 22050)), 0.1f));
}

Asset<AudioClip> asset(std::shared_ptr<const AudioClip> clip) {
  Asset<AudioClip> a;
  // Read the name before the next line moves the pointer away; after the move `clip` is null.
  a.name = clip->name();
  a.ptr = std::move(clip);
  return a;
}

class AudioSourceTest : public test::TestWorld {
 protected:
  RecordingAudio& audio = headless.audio;
  // One second long, so elapsed times in the tests read as fractions of the clip.
  std::shared_ptr<const AudioClip> second = tone("second", 1.0);

  // The clip is set after the component is added, so a source made here stays silent until a test
  // calls play().
  AudioSource& source(const char* name, Vec3 at = {0, 0, 0}) {
    auto& o = world.createObject(name);
    o.transform().setPosition(at);
    auto& s = o.addComponent<AudioSource>();
    s.setClip(asset(second));
    return s;
  }
  // Whole frames covering `seconds`.
  void run(double seconds) { frames(static_cast<int>(std::lround(seconds / kDt))); }
};

TEST_F(AudioSourceTest, PlaysAreRecordedWithPositionAndVolume) {
  auto& s = source("Enemy", {1, 2, 3});
  s.setVolume(0.5f);
  s.spatialBlend = 1;
  // Frames run first so that the recorded start time is not zero: three frames give 3 * kDt below.
  frames(3);
  s.play();
  s.playOneShot(tone("reload", 0.5), 0.5f);
  engine.audio().playClipAtPoint(asset(tone("pain", 0.3)), {4, 5, 6}, 2);

  ASSERT_EQ(audio.plays().size(), 3u);
  const AudioPlay& play = audio.plays()[0];
  EXPECT_EQ(play.kind, VoiceKind::Source);
  EXPECT_EQ(play.clip, "second");
  EXPECT_EQ(play.object, "Enemy");
  EXPECT_EQ(play.source, &s);
  EXPECT_EQ(play.position, Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(play.volume, 0.5f);
  EXPECT_FLOAT_EQ(play.spatialBlend, 1);
  EXPECT_FLOAT_EQ(play.time, 3 * static_cast<float>(kDt));

  const AudioPlay& oneShot = audio.plays()[1];
  EXPECT_EQ(oneShot.kind, VoiceKind::OneShot);
  EXPECT_EQ(oneShot.clip, "reload");
  EXPECT_EQ(oneShot.position, Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(oneShot.volume, 0.25f);  // the source's volume times the scale

  const AudioPlay& atPoint = audio.plays()[2];
  EXPECT_EQ(atPoint.kind, VoiceKind::AtPoint);
  EXPECT_EQ(atPoint.clip, "pain");
  // With no source behind it, the voice takes its position and volume from the call and counts as
  // fully spatial without being told.
  EXPECT_FALSE(atPoint.source);
  EXPECT_EQ(atPoint.position, Vec3(4, 5, 6));
  EXPECT_FLOAT_EQ(atPoint.volume, 2);  // taken as given
  EXPECT_FLOAT_EQ(atPoint.spatialBlend, 1);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndItsOneShots) {
  auto& s = source("Music");
  s.play();
  s.playOneShot(asset(tone("click", 2)));
  // At 0.5 s neither the 1 s clip nor the 2 s one-shot has run out, so stop() has to end both.
  // Each gets its own stop record, the clip's first.
  run(0.5);
  ASSERT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
  ASSERT_EQ(audio.stops().size(), 2u);
  EXPECT_EQ(audio.stops()[0].clip, "second");
  EXPECT_EQ(audio.stops()[1].clip, "click");
  EXPECT_TRUE(audio.voice(audio.plays()[0].voice)->stopped);
  EXPECT_TRUE(audio.voice(audio.plays()[1].voice)->stopped);
}

TEST_F(AudioSourceTest, ANonLoopingClipEndsAfterItsLengthALoopingOneGoesOn) {
  auto& once = source("Once");
  auto& looping = source("Loop");
  looping.setLoop(true);
  once.play();
  looping.play();
  // The checks stand on both sides of the 1 s end: at 0.9 s the clip still plays, at 0.9 + 0.2 =
  // 1.1 s it is over.
  run(0.9);
  EXPECT_TRUE(once.isPlaying());
  EXPECT_NEAR(once.time(), 0.9f, 1e-3f);
  run(0.2);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looping.isPlaying());
  run(2.0);
  EXPECT_TRUE(looping.isPlaying());
  EXPECT_NEAR(looping.time(), 0.1f, 1e-3f);  // 3.1 s into a 1 s loop
  EXPECT_TRUE(audio.stops().empty());        // running out is not a stop
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeAndOnlyPauseHoldsIt) {
  auto& s = source("Warning");
  s.play();
  world.clock().setTimeScale(0);  // the pause menu
  run(1.1);
  EXPECT_FALSE(s.isPlaying());
  world.clock().setTimeScale(1);

  s.play();
  run(0.5);
  // A paused source answers false to isPlaying(), so telling paused from finished takes
  // isPaused(). Its voice is record 1, because the play under the stopped clock was record 0.
  s.pause();
  EXPECT_TRUE(s.isPaused());
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(audio.voice(audio.plays()[1].voice)->paused);
  // Longer than the whole clip, so a pause that let time run would show. Held at 0.5 s, the clip
  // is at 0.9 s after the next 0.4 and past its end at 1.1.
  run(2);
  s.unPause();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FALSE(audio.voice(audio.plays()[1].voice)->paused);
  run(0.4);
  EXPECT_TRUE(s.isPlaying());
  run(0.2);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, TurningLoopOffLetsTheCurrentRoundFinish) {
  auto& s = source("Music");
  s.setLoop(true);
  s.play();
  // 2.3 s into a 1 s loop is position 0.3. With the loop off 0.7 s remain: 0.6 more is still
  // inside the round, another 0.2 is beyond it.
  run(2.3);
  s.setLoop(false);
  EXPECT_FALSE(audio.voice(audio.plays()[0].voice)->loop);
  EXPECT_NEAR(s.time(), 0.3f, 1e-3f);
  run(0.6);
  EXPECT_TRUE(s.isPlaying());
  run(0.2);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenALoadedSourceIsEnabled) {
  // While the world is held the new source is not yet enabled, which leaves time to set its clip.
  // The release enables it and the clip starts without a call to play().
  world.hold();  // as the scene loader builds a tree
  auto& o = world.createObject("Musics");
  auto& s = o.addComponent<AudioSource>();
  s.setClip(asset(second));
  EXPECT_TRUE(audio.plays().empty());
  world.release();
  EXPECT_TRUE(s.isPlaying());
  ASSERT_EQ(audio.plays().size(), 1u);

  // Disabling stops; enabling again plays again.
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio.stops().size(), 1u);
  s.setEnabled(true);
  EXPECT_EQ(audio.plays().size(), 2u);

  // Added in code, the clip comes after the enable: nothing plays until asked.
  auto& late = source("Enemy");
  EXPECT_FALSE(late.isPlaying());
  EXPECT_EQ(audio.plays().size(), 2u);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSounds) {
  auto& s = source("Enemy");
  s.play();
  world.destroy(s.object());
  frame();
  ASSERT_EQ(audio.stops().size(), 1u);
  // The record outlives the source, and its handle tests false once the object is gone. `s` must
  // not be used from here on.
  EXPECT_FALSE(audio.plays()[0].source);
}

TEST_F(AudioSourceTest, VolumeChangesReachPlayingVoices) {
  auto& s = source("Sound");
  s.play();
  s.playOneShot(asset(second), 0.5f);
  s.setVolume(0.4f);
  EXPECT_FLOAT_EQ(audio.voice(audio.plays()[0].voice)->volume, 0.4f);
  // The one-shot keeps its own scale when the source's volume changes: 0.4 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(audio.voice(audio.plays()[1].voice)->volume, 0.2f);
  // The volume is kept within 0 to 1, unlike the one passed to playClipAtPoint.
  s.setVolume(3);
  EXPECT_FLOAT_EQ(s.volume(), 1);
  s.setVolume(-1);
  EXPECT_FLOAT_EQ(s.volume(), 0);
}

TEST_F(AudioSourceTest, VoicesFollowTheirSourceAndTheListenerFollowsTheCamera) {
  auto& s = source("Car", {0, 0, 0});
  s.play();
  auto& cam = world.createObject("Camera");
  cam.addComponent<AudioListener>();
  // Both objects move after the voice has started; the frame below hands their new positions to
  // the backend.
  cam.transform().setPosition({0, 1, -5});
  s.transform().setPosition({3, 0, 0});
  frame();
  EXPECT_EQ(audio.voice(audio.plays()[0].voice)->position, Vec3(3, 0, 0));
  ASSERT_TRUE(audio.hasListener());
  EXPECT_EQ(audio.listenerPosition(), Vec3(0, 1, -5));

  // A second listener does not take over from the first.
  auto& other = world.createObject("Other");
  other.addComponent<AudioListener>();
  other.transform().setPosition({9, 9, 9});
  frame();
  EXPECT_EQ(audio.listenerPosition(), Vec3(0, 1, -5));
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhenDisabled) {
  auto& empty = world.createObject("Empty").addComponent<AudioSource>();
  empty.play();
  empty.playOneShot(Asset<AudioClip>());
  engine.audio().playClipAtPoint(Asset<AudioClip>(), {0, 0, 0});
  EXPECT_FALSE(empty.isPlaying());

  auto& off = source("Off");
  off.setEnabled(false);
  off.play();
  EXPECT_FALSE(off.isPlaying());
  EXPECT_TRUE(log.contains("audio source on \"Off\" is disabled"));
  // Covers every call above at once: neither a missing clip nor a disabled source leaves a play
  // record.
  EXPECT_TRUE(audio.plays().empty());
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne) {
  auto& s = source("GameController");
  s.play();
  // Setting a clip ends the old sound but does not start the new one; that takes another play().
  s.setClip(asset(tone("win", 2)));
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio.stops().size(), 1u);
  s.play();
  EXPECT_EQ(audio.plays().back().clip, "win");
}

TEST_F(AudioSourceTest, WithoutABackendSourcesStillKeepTime) {
  // With the recorder detached no voice can report its end, so the source has to count the 1 s by
  // itself. The empty list at the end shows that nothing reached the recorder.
  engine.remove(audio);
  auto& s = source("Silent");
  s.play();
  engine.audio().playClipAtPoint(asset(second), {0, 0, 0});
  run(0.5);
  EXPECT_TRUE(s.isPlaying());
  run(0.6);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(audio.plays().empty());
}

}  // namespace
}  // namespace zf
