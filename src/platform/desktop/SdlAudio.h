#pragma once
// The desktop's sound: an SDL audio device fed by the mixer (platform/desktop/AudioMixer.h) from
// the device's own thread. Without a device (none on the machine, or it refuses to open) the game
// plays on silently: the mixer is then run at real time in endFrame so voices still end as their
// clips run out.
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/audio/AudioBackend.h"
#include "platform/desktop/AudioMixer.h"

namespace zf {

class SdlAudio final : public AudioBackend {
 public:
  static constexpr int kSampleRate = 44100;

  // Opens the default output device (initialising SDL's audio part).
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool hasDevice() const { return m_device != 0; }
  std::size_t voiceCount() const;

  VoiceId startVoice(const VoiceParams& params) override;
  void stopVoice(VoiceId voice) override;
  void setVoicePaused(VoiceId voice, bool paused) override;
  void setVoiceVolume(VoiceId voice, float volume) override;
  void setVoicePosition(VoiceId voice, Vec3 position) override;
  void setVoiceLoop(VoiceId voice, bool loop) override;
  void setListener(Vec3 position, Quat rotation) override;
  void endFrame() override;

 private:
  static void fill(void* self, std::uint8_t* stream, int bytes);
  class Lock;

  AudioMixer m_mixer{kSampleRate};
  std::uint32_t m_device = 0;
  bool m_subsystem = false;
  std::chrono::steady_clock::time_point m_silentClock{};
  double m_silentOwed = 0;  // frames of silent mixing due
  std::vector<float> m_scratch;
};

}  // namespace zf
