#pragma once
// A sound: mono float PCM samples in [-1, 1] at 22050 or 44100 Hz. Clips are shared, immutable
// assets ("clips" kind, synthesised from their descriptions, core/audio/ClipSynth.h); code may make
// one from samples for tests and tools.
#include <string>
#include <vector>

namespace zf {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

  const std::string& name() const { return m_name; }
  int sampleRate() const { return m_sampleRate; }
  int channels() const { return 1; }
  const std::vector<float>& samples() const { return m_samples; }
  int sampleCount() const { return static_cast<int>(m_samples.size()); }
  // Seconds.
  float length() const;

 private:
  std::string m_name;
  int m_sampleRate;
  std::vector<float> m_samples;
};

}  // namespace zf
