#pragma once
// The voices of the sound device and their mix, without the device: the desktop backend calls
// mix() from the device's thread under its lock; tests call it directly. Output is interleaved
// stereo float at the device's rate; clips are resampled linearly.
//
// Gains follow the AudioBackend contract: the voice's volume, times (for spatial voices) full
// volume within minDistance of the listener, minDistance / distance beyond it, no further fall
// beyond maxDistance; spatial blend mixes flat and placed. Placed voices pan between the
// listener's left and right (its right axis), at equal power.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/audio/AudioBackend.h"

namespace zf {

struct StereoGain {
  float left = 1, right = 1;
};

// 1 within minDistance, then minDistance / distance, held from maxDistance on.
float distanceGain(float distance, float minDistance, float maxDistance);
StereoGain voiceGain(const VoiceParams& voice, Vec3 listenerPosition, Quat listenerRotation);

class AudioMixer {
 public:
  explicit AudioMixer(int sampleRate) : m_rate(sampleRate) {}

  int sampleRate() const { return m_rate; }

  VoiceId start(const VoiceParams& params);
  void stop(VoiceId voice);
  void setPaused(VoiceId voice, bool paused);
  void setVolume(VoiceId voice, float volume);
  void setPosition(VoiceId voice, Vec3 position);
  void setLoop(VoiceId voice, bool loop);
  void setListener(Vec3 position, Quat rotation);

  // Writes `frames` stereo frames into `out` (2 x frames floats): every voice that is not paused,
  // clipped to [-1, 1]. Voices that run out end.
  void mix(float* out, int frames);

  std::size_t voiceCount() const { return m_voices.size(); }
  bool playing(VoiceId voice) const;

 private:
  struct Voice {
    VoiceId id = 0;
    VoiceParams params;
    double cursor = 0;  // in the clip's samples
    bool paused = false;
  };
  Voice* find(VoiceId id);

  int m_rate;
  std::vector<Voice> m_voices;
  VoiceId m_nextId = 1;
  Vec3 m_listenerPosition{0, 0, 0};
  Quat m_listenerRotation{1, 0, 0, 0};
};

}  // namespace zf
