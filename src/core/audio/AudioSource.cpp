/*
 * Plays a source's own clip and its one-shots as backend voices, and tracks their play positions
 * itself on the world's unscaled clock. Starting a sound fills a VoiceParams, records a Voice and
 * puts the source on a per-world list. At the end of the frame syncVoices walks that list, forgets
 * voices that have run out, passes on new positions and unlists sources with nothing left. Without
 * a backend the same bookkeeping runs, so isPlaying and time still answer.
 */
#include "core/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "core/log/Log.h"
#include "core/object/World.h"

namespace zf {

ZF_REGISTER(AudioSource) {
  r.property("clip", &AudioSource::clip, &AudioSource::setClip)
      .property("volume", &AudioSource::volume, &AudioSource::setVolume)
      .property("loop", &AudioSource::loop, &AudioSource::setLoop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("spatialBlend", &AudioSource::spatialBlend)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .method("play", &AudioSource::play)
      .method("stop", &AudioSource::stop)
      .method("pause", &AudioSource::pause)
      .method("unPause", &AudioSource::unPause)
      .method("isPlaying", &AudioSource::isPlaying);
}

namespace {
// A world's sources with voices that may still sound, so the end of the frame can move them.
struct SoundingSources {
  std::vector<AudioSource*> list;
};
std::vector<AudioSource*>& soundingSources(const World& world) {
  return world.local<SoundingSources>().list;
}
}  // namespace

AudioSource::~AudioSource() {
  // No calls into the backend here: a world being torn down frees without callbacks.
  if (m_listed) std::erase(soundingSources(world()), this);
}

double AudioSource::now() const {
  return world().clock().unscaledTime();
}

AudioBackend* AudioSource::backend() const {
  return world().backends().audio;
}

bool AudioSource::canPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::warning(std::string("cannot ") + what + ": the audio source on \"" + object().name +
               "\" is disabled or inactive");
  return false;
}

VoiceParams AudioSource::paramsFor(const std::shared_ptr<const AudioClip>& clip, VoiceKind kind,
                                   float volume) const {
  VoiceParams p;
  p.clip = clip;
  p.kind = kind;
  p.source = this;
  p.volume = volume;
  p.position = transform().position();
  p.spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
  p.minDistance = minDistance;
  p.maxDistance = maxDistance;
  return p;
}

void AudioSource::listSounding() {
  m_lastPosition = transform().position();
  if (m_listed) return;
  soundingSources(world()).push_back(this);
  m_listed = true;
}

bool AudioSource::sounding(const Voice& v, double at) const {
  if (!v.active || v.head.paused) return false;
  // The main voice is recognised by its address: pass m_main itself, since a copy would be judged
  // as a one-shot and its looping ignored.
  const bool loops = &v == &m_main && m_loop;
  return loops || v.head.elapsed(at) < v.length;
}

void AudioSource::setClip(Asset<AudioClip> clip) {
  if (m_main.active) stop();
  m_clip = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  m_volume = std::clamp(volume, 0.0f, 1.0f);
  AudioBackend* b = backend();
  if (!b) return;
  if (m_main.active) b->setVoiceVolume(m_main.id, m_volume);
  // One-shots keep their own scale, so a source volume of 0.5 and a scale of 2 give a gain of 1.
  for (const Voice& v : m_oneShots)
    b->setVoiceVolume(v.id, m_volume * v.scale);
}

void AudioSource::setLoop(bool loop) {
  if (loop == m_loop) return;
  // A length of 0 is excluded because fmod by zero gives NaN.
  if (m_main.active && !loop && m_main.length > 0) {
    // Keep the round being played: the clip ends at its end, not at once.
    const double t = now();
    // While looping, elapsed time grows past the clip length. For a 3 s clip at 7.5 s this leaves
    // 1.5 s, so 1.5 s remain; with 7.5 kept, the voice would count as ended at once.
    const double e = std::fmod(m_main.head.elapsed(t), m_main.length);
    m_main.head.before = e;
    m_main.head.startedAt = t;
  }
  m_loop = loop;
  if (m_main.active)
    if (AudioBackend* b = backend()) b->setVoiceLoop(m_main.id, loop);
}

void AudioSource::play() {
  if (!m_clip || !canPlay("play")) return;
  AudioBackend* b = backend();
  if (m_main.active && b) b->stopVoice(m_main.id);
  VoiceParams p = paramsFor(m_clip.ptr, VoiceKind::Source, m_volume);
  p.loop = m_loop;
  // A fresh Voice also drops the pause flag and the time banked by an earlier play.
  m_main = Voice{};
  m_main.id = b ? b->startVoice(p) : 0;
  m_main.head.startedAt = now();
  m_main.length = m_clip->length();
  m_main.active = true;
  listSounding();
}

void AudioSource::stop() {
  AudioBackend* b = backend();
  if (b) {
    if (m_main.active) b->stopVoice(m_main.id);
    for (const Voice& v : m_oneShots)
      b->stopVoice(v.id);
  }
  // Runs with or without a backend. The source stays listed until the next syncVoices finds it
  // empty.
  m_main = Voice{};
  m_oneShots.clear();
}

void AudioSource::pause() {
  const double t = now();
  AudioBackend* b = backend();
  auto hold = [&](Voice& v) {
    if (!v.active || v.head.paused) return;
    // Bank the elapsed time before setting the flag: once paused is true, elapsed returns only the
    // old `before`.
    v.head.before = v.head.elapsed(t);
    v.head.paused = true;
    if (b) b->setVoicePaused(v.id, true);
  };
  hold(m_main);
  for (Voice& v : m_oneShots)
    hold(v);
}

void AudioSource::unPause() {
  const double t = now();
  AudioBackend* b = backend();
  auto resume = [&](Voice& v) {
    if (!v.active || !v.head.paused) return;
    // Counting restarts here, so the pause itself adds nothing: 2 s played and 5 s paused resumes
    // at 2 s.
    v.head.startedAt = t;
    v.head.paused = false;
    if (b) b->setVoicePaused(v.id, false);
  };
  resume(m_main);
  for (Voice& v : m_oneShots)
    resume(v);
}

bool AudioSource::isPlaying() const {
  return sounding(m_main, now());
}

float AudioSource::time() const {
  if (!m_main.active || m_main.length <= 0) return 0;
  const double e = m_main.head.elapsed(now());
  return static_cast<float>(m_loop ? std::fmod(e, m_main.length) : std::min(e, m_main.length));
}

void AudioSource::playOneShot(const Asset<AudioClip>& clip, float volumeScale) {
  playOneShot(clip.ptr, volumeScale);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || !canPlay("play a one-shot")) return;
  Voice v;
  // Kept so that a later setVolume can work out this voice's gain again.
  v.scale = volumeScale;
  v.length = clip->length();
  v.head.startedAt = now();
  v.active = true;
  if (AudioBackend* b = backend())
    v.id = b->startVoice(paramsFor(clip, VoiceKind::OneShot, m_volume * volumeScale));
  m_oneShots.push_back(v);
  listSounding();
}

void AudioSource::onEnable() {
  if (playOnAwake && m_clip) play();
}

void AudioSource::onDisable() {
  stop();
}

void AudioSource::syncVoices(const World& world, AudioBackend& backend) {
  auto& list = soundingSources(world);
  std::size_t kept = 0;
  for (AudioSource* s : list) {
    const double t = s->now();
    // A paused voice also fails sounding(), so it is tested separately and survives to be resumed.
    // No stopVoice is needed, as a non-looping voice ends by itself in the backend.
    if (s->m_main.active && !s->m_main.head.paused && !s->sounding(s->m_main, t))
      s->m_main = Voice{};
    std::erase_if(s->m_oneShots,
                  [&](const Voice& v) { return !v.head.paused && !s->sounding(v, t); });
    if (!s->m_main.active && s->m_oneShots.empty()) {
      // Lets listSounding add the source again at its next sound.
      s->m_listed = false;
      continue;
    }
    const Vec3 p = s->transform().position();
    if (p != s->m_lastPosition) {
      s->m_lastPosition = p;
      if (s->m_main.active) backend.setVoicePosition(s->m_main.id, p);
      for (const Voice& v : s->m_oneShots)
        backend.setVoicePosition(v.id, p);
    }
    // Compacts in place: `kept` never passes the entry being read, and order is preserved.
    list[kept++] = s;
  }
  list.resize(kept);
}

}  // namespace zf
