#include "core/audio/AudioClip.h"

#include <utility>

namespace zf {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : m_name(std::move(name)),
      m_sampleRate(sampleRate > 0 ? sampleRate : 1),
      m_samples(std::move(samples)) {}

float AudioClip::length() const {
  return static_cast<float>(static_cast<double>(m_samples.size()) / m_sampleRate);
}

}  // namespace zf
