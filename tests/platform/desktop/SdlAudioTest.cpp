// The sound device backend: voices run on the device's thread, or silently without a device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "core/audio/AudioClip.h"
#include "platform/desktop/SdlAudio.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

using namespace std::chrono_literals;

class SdlAudioTest : public test::TestWorld {
 protected:
  static VoiceParams tenthOfASecond() {
    VoiceParams p;
    p.clip = std::make_shared<AudioClip>("beep", 22050, std::vector<float>(2205, 0.1f));
    return p;
  }
  // Waits (generously) for the backend's voices to end; `frame` runs the world's frames too.
  static bool endsWithin(SdlAudio& audio, std::chrono::milliseconds limit,
                         const std::function<void()>& frame) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      frame();
      if (audio.voiceCount() == 0) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
};

TEST_F(SdlAudioTest, VoicesPlayOutOnTheDevice) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio;
  ASSERT_TRUE(audio.hasDevice());
  audio.startVoice(tenthOfASecond());
  const VoiceId looping = audio.startVoice(tenthOfASecond());
  audio.setVoiceLoop(looping, true);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(audio.voiceCount(), 1u);  // the one-shot is over, the loop goes on
  audio.stopVoice(looping);
  EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(SdlAudioTest, WithoutADeviceTheGamePlaysOnSilently) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio;
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_TRUE(log.contains("playing silently"));
  engine.setAudio(audio);
  audio.startVoice(tenthOfASecond());
  EXPECT_TRUE(endsWithin(audio, 3000ms, [&] { frame(); }));
  engine.remove(audio);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace zf
