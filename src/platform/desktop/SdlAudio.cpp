/*
 * Plays voices through one mixer that two threads reach: SDL's device thread pulls sound from it
 * in fill(), while the game's calls change it under Lock. With no device there is no second
 * thread, and endFrame() mixes into a scratch buffer that is never played, at the pace of the
 * steady clock.
 */
#include "platform/desktop/SdlAudio.h"

#include <SDL.h>

#include <algorithm>

#include "core/audio/AudioClip.h"
#include "core/log/Log.h"

namespace zf {

// Holds off the device's callback for as long as it lives, so the mixer is never changed in the
// middle of a mix. With device 0 it does nothing.
class SdlAudio::Lock {
 public:
  explicit Lock(SDL_AudioDeviceID device) : m_device(device) {
    if (m_device) SDL_LockAudioDevice(m_device);
  }
  ~Lock() {
    if (m_device) SDL_UnlockAudioDevice(m_device);
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  SDL_AudioDeviceID m_device;
};

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning(std::string("sound: no audio system (") + SDL_GetError() + "); playing silently");
    return;
  }
  // Set before the device is tried, so the destructor shuts the subsystem down even if opening
  // fails.
  m_subsystem = true;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  // 1024 frames at 44100 a second is about 23 ms of sound per callback.
  want.samples = 1024;
  want.callback = &SdlAudio::fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The device converts rates and formats itself: the mixer always runs at kSampleRate.
  m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (m_device == 0) {
    Log::warning(std::string("sound: no audio device (") + SDL_GetError() + "); playing silently");
    return;
  }
  // SDL opens devices paused; callbacks begin here.
  SDL_PauseAudioDevice(m_device, 0);
}

SdlAudio::~SdlAudio() {
  // Closing ends the callbacks, which use m_mixer, before the members are destroyed.
  if (m_device) SDL_CloseAudioDevice(m_device);
  if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::fill(void* self, std::uint8_t* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  // A frame is two floats, 8 bytes, so 8192 bytes ask for 1024 frames.
  audio->m_mixer.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

std::size_t SdlAudio::voiceCount() const {
  Lock lock(m_device);
  return m_mixer.voiceCount();
}

VoiceId SdlAudio::startVoice(const VoiceParams& params) {
  // A clip's samples are made when first read: here, not in the device's thread.
  if (params.clip) params.clip->samples();
  // Taken only after the samples exist, so making them does not hold up the device's thread.
  Lock lock(m_device);
  return m_mixer.start(params);
}

void SdlAudio::stopVoice(VoiceId voice) {
  Lock lock(m_device);
  m_mixer.stop(voice);
}

void SdlAudio::setVoicePaused(VoiceId voice, bool paused) {
  Lock lock(m_device);
  m_mixer.setPaused(voice, paused);
}

void SdlAudio::setVoiceVolume(VoiceId voice, float volume) {
  Lock lock(m_device);
  m_mixer.setVolume(voice, volume);
}

void SdlAudio::setVoicePosition(VoiceId voice, Vec3 position) {
  Lock lock(m_device);
  m_mixer.setPosition(voice, position);
}

void SdlAudio::setVoiceLoop(VoiceId voice, bool loop) {
  Lock lock(m_device);
  m_mixer.setLoop(voice, loop);
}

void SdlAudio::setListener(Vec3 position, Quat rotation) {
  Lock lock(m_device);
  m_mixer.setListener(position, rotation);
}

void SdlAudio::endFrame() {
  AudioBackend::endFrame();
  if (m_device) return;
  const auto now = std::chrono::steady_clock::now();
  // The first call has no earlier time to measure from and only starts the clock.
  if (m_silentClock != std::chrono::steady_clock::time_point{})
    m_silentOwed += std::chrono::duration<double>(now - m_silentClock).count() * kSampleRate;
  m_silentClock = now;
  // A long stall needs no more than a second's mixing: the clips are short.
  m_silentOwed = std::min(m_silentOwed, double(kSampleRate));
  // Only whole frames are mixed and the fraction is carried over: 16 ms owes 705.6 frames, so 705
  // are mixed and 0.6 waits, keeping voices from drifting behind real time.
  const int frames = static_cast<int>(m_silentOwed);
  m_silentOwed -= frames;
  if (frames <= 0) return;
  m_scratch.resize(2 * static_cast<std::size_t>(frames));
  m_mixer.mix(m_scratch.data(), frames);
}

}  // namespace zf
