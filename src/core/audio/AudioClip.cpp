/*
 * Holds a sound's samples, either given at once or rendered on first read, with the count known
 * from the start so that length never triggers rendering.
 */
#include "core/audio/AudioClip.h"

#include <utility>

namespace zf {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : m_name(std::move(name)),
      m_sampleRate(sampleRate > 0 ? sampleRate : 1),
      m_count(static_cast<int>(samples.size())),
      m_samples(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, int count,
                     std::function<void(std::vector<float>&)> render)
    : m_name(std::move(name)),
      m_sampleRate(sampleRate > 0 ? sampleRate : 1),
      m_count(count > 0 ? count : 0),
      m_render(std::move(render)) {}

const std::vector<float>& AudioClip::samples() const {
  if (m_render) {
    const auto render = std::move(m_render);
    m_render = nullptr;
    m_samples.assign(static_cast<std::size_t>(m_count), 0.0f);
    render(m_samples);
    // Holds the buffer to m_count even if render resized it.
    m_samples.resize(static_cast<std::size_t>(m_count), 0.0f);
  }
  return m_samples;
}

float AudioClip::length() const {
  return static_cast<float>(static_cast<double>(m_count) / m_sampleRate);
}

}  // namespace zf
