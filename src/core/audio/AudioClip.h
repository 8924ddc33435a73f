#pragma once
// A sound: mono float PCM samples in [-1, 1] at 22050 or 44100 Hz. Clips are shared, immutable
// assets ("clips" kind, synthesised from their descriptions, core/audio/ClipSynth.h); code may make
// one from samples for tests and tools.
#include <functional>
#include <string>
#include <vector>

namespace zf {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);
  // `count` samples, made by `render` (given them silent) when they are first read: only the
  // mixer reads them, and a run that plays nothing aloud never pays for making them.
  AudioClip(std::string name, int sampleRate, int count,
            std::function<void(std::vector<float>&)> render);

  const std::string& name() const { return m_name; }
  int sampleRate() const { return m_sampleRate; }
  int channels() const { return 1; }
  const std::vector<float>& samples() const;
  int sampleCount() const { return m_count; }
  // Seconds.
  float length() const;

 private:
  std::string m_name;
  int m_sampleRate;
  int m_count;
  // The cache of the description's sound, so a const clip may fill it.
  mutable std::vector<float> m_samples;
  mutable std::function<void(std::vector<float>&)> m_render;
};

}  // namespace zf
