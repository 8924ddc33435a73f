/*
 * Mixes the active voices into interleaved stereo. start() copies the parameters into a Voice and
 * returns an id by which the setters find it; an id whose voice has ended is ignored. mix() moves
 * each unpaused voice's cursor through its clip, adds the samples at the gains of voiceGain(),
 * drops the voices that ran out and clips the sum last. Nothing here takes a lock, so callers on
 * several threads must hold one.
 */
#include "platform/desktop/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "core/audio/AudioClip.h"

namespace zf {

float distanceGain(float distance, float minDistance, float maxDistance) {
  if (minDistance <= 0) return distance <= 0 ? 1.0f : 0.0f;
  const float d = std::clamp(distance, minDistance, std::max(minDistance, maxDistance));
  // With a range of 2 to 10, distance 1 is clamped to 2 and gives 1, distance 4 gives 0.5, and
  // distance 50 is clamped to 10 and gives 0.2.
  return minDistance / d;
}

StereoGain voiceGain(const VoiceParams& v, Vec3 listenerPosition, Quat listenerRotation) {
  const float blend = std::clamp(v.spatialBlend, 0.0f, 1.0f);
  const Vec3 offset = v.position - listenerPosition;
  const float distance = glm::length(offset);
  const float placed = distanceGain(distance, v.minDistance, v.maxDistance);
  const float gain = v.volume * (1 - blend + blend * placed);
  float pan = 0;
  // A voice at the listener's own position has no direction, so it stays centred instead of
  // dividing by zero.
  if (distance > 1e-4f) pan = glm::dot(offset / distance, listenerRotation * Vec3(1, 0, 0));
  pan *= blend;
  // Equal power, scaled so that a centred voice keeps its gain on both sides.
  const float angle = (pan + 1) * 0.25f * 3.14159265f;
  // Pan 0 gives 45 degrees, where cosine times root two is 1 on both sides; pan 1 gives 90
  // degrees, so left is 0 and right is capped from 1.41 to 1.
  const float k = std::sqrt(2.0f);
  return {gain * std::min(1.0f, k * std::cos(angle)), gain * std::min(1.0f, k * std::sin(angle))};
}

AudioMixer::Voice* AudioMixer::find(VoiceId id) {
  for (Voice& v : m_voices)
    if (v.id == id) return &v;
  return nullptr;
}

bool AudioMixer::playing(VoiceId id) const {
  return std::any_of(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.id == id; });
}

VoiceId AudioMixer::start(const VoiceParams& params) {
  Voice v;
  const VoiceId id = m_nextId++;
  // A counter that comes round to 0 moves on to 1, so 0 is never handed out as an id.
  if (m_nextId == 0) m_nextId = 1;
  v.id = id;
  v.params = params;
  v.params.source = nullptr;  // only valid during the call
  if (params.clip) v.cursor = std::max(0.0f, params.offset) * params.clip->sampleRate();
  // An empty clip is over before it starts; its id is still a valid answer.
  if (params.clip && params.clip->sampleCount() > 0) m_voices.push_back(std::move(v));
  return id;
}

void AudioMixer::stop(VoiceId id) {
  std::erase_if(m_voices, [&](const Voice& v) { return v.id == id; });
}

void AudioMixer::setPaused(VoiceId id, bool paused) {
  if (Voice* v = find(id)) v->paused = paused;
}

void AudioMixer::setVolume(VoiceId id, float volume) {
  if (Voice* v = find(id)) v->params.volume = volume;
}

void AudioMixer::setPosition(VoiceId id, Vec3 position) {
  if (Voice* v = find(id)) v->params.position = position;
}

void AudioMixer::setLoop(VoiceId id, bool loop) {
  if (Voice* v = find(id)) v->params.loop = loop;
}

void AudioMixer::setListener(Vec3 position, Quat rotation) {
  m_listenerPosition = position;
  m_listenerRotation = rotation;
}

void AudioMixer::mix(float* out, int frames) {
  std::fill(out, out + 2 * static_cast<std::size_t>(std::max(frames, 0)), 0.0f);
  for (Voice& v : m_voices) {
    if (v.paused) continue;
    const AudioClip& clip = *v.params.clip;
    const std::vector<float>& s = clip.samples();
    const double n = static_cast<double>(s.size());
    // The cursor counts clip samples: a 22050 Hz clip on a 44100 Hz device advances 0.5 a frame.
    const double step = static_cast<double>(clip.sampleRate()) / m_rate;
    const StereoGain g = voiceGain(v.params, m_listenerPosition, m_listenerRotation);
    for (int i = 0; i < frames; ++i) {
      if (v.cursor >= n) {
        if (!v.params.loop) break;
        // The remainder keeps the fraction, so a loop does not drift: 100.25 in a clip of 100
        // samples becomes 0.25.
        v.cursor = std::fmod(v.cursor, n);
      }
      const auto at = static_cast<std::size_t>(v.cursor);
      const float frac = static_cast<float>(v.cursor - static_cast<double>(at));
      // The sample after the last is the first again for a loop, silence otherwise.
      const float next = at + 1 < s.size() ? s[at + 1] : (v.params.loop ? s[0] : 0.0f);
      const float sample = s[at] + (next - s[at]) * frac;
      out[2 * i] += sample * g.left;
      out[2 * i + 1] += sample * g.right;
      v.cursor += step;
    }
  }
  std::erase_if(m_voices, [](const Voice& v) {
    return !v.params.loop && v.cursor >= static_cast<double>(v.params.clip->sampleCount());
  });
  for (int i = 0; i < 2 * frames; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace zf
