/*
 * Starting a voice makes two entries: a play record that keeps the starting values, and a voice
 * state that the setters change afterwards. An id is the voice's position in m_voices plus one,
 * and that list only grows, so a lookup is plain indexing and ids stay valid after clear(). Stops
 * and setters given an unknown id do nothing.
 */
#include "platform/headless/RecordingAudio.h"

#include "core/object/World.h"

namespace zf {

float RecordingAudio::gameTime() const {
  // Without a world there is no clock to read, so the record gets time 0.
  return world() ? world()->clock().time() : 0.0f;
}
float RecordingAudio::realTime() const {
  return world() ? world()->clock().unscaledTime() : 0.0f;
}

std::vector<AudioPlay> RecordingAudio::playsOf(const std::string& clip) const {
  std::vector<AudioPlay> out;
  for (const AudioPlay& p : m_plays)
    if (p.clip == clip) out.push_back(p);
  return out;
}

const RecordingAudio::VoiceState* RecordingAudio::voice(VoiceId id) const {
  // The cast only lets both lookups share find(), which changes nothing itself.
  return const_cast<RecordingAudio*>(this)->find(id);
}

RecordingAudio::VoiceState* RecordingAudio::find(VoiceId id) {
  // Zero has to be ruled out before the subtraction below. With three voices, ids 1 to 3 give
  // indices 0 to 2, and id 4 gives null. The pointer leads into m_voices, so a later startVoice
  // may invalidate it.
  if (id == 0 || id > m_voices.size()) return nullptr;
  return &m_voices[id - 1];
}

void RecordingAudio::clear() {
  m_plays.clear();
  m_stops.clear();
}

VoiceId RecordingAudio::startVoice(const VoiceParams& params) {
  AudioPlay p;
  p.voice = static_cast<VoiceId>(m_voices.size() + 1);
  p.kind = params.kind;
  p.clip = params.clip ? params.clip->name() : std::string();
  if (params.source) {
    p.source = const_cast<AudioSource*>(params.source);
    p.object = params.source->object().name;
  }
  p.position = params.position;
  p.volume = params.volume;
  p.loop = params.loop;
  p.spatialBlend = params.spatialBlend;
  p.time = gameTime();
  p.unscaledTime = realTime();
  m_plays.push_back(p);
  VoiceState v;
  v.play = p;
  v.volume = p.volume;
  v.position = p.position;
  v.loop = p.loop;
  m_voices.push_back(v);
  return p.voice;
}

void RecordingAudio::stopVoice(VoiceId id) {
  VoiceState* v = find(id);
  // A second stop of the same voice is ignored, so a voice has at most one entry in m_stops.
  if (!v || v->stopped) return;
  v->stopped = true;
  m_stops.push_back({id, v->play.clip, gameTime()});
}

void RecordingAudio::setVoicePaused(VoiceId id, bool paused) {
  if (VoiceState* v = find(id)) v->paused = paused;
}

void RecordingAudio::setVoiceVolume(VoiceId id, float volume) {
  if (VoiceState* v = find(id)) v->volume = volume;
}

void RecordingAudio::setVoicePosition(VoiceId id, Vec3 position) {
  if (VoiceState* v = find(id)) v->position = position;
}

void RecordingAudio::setVoiceLoop(VoiceId id, bool loop) {
  if (VoiceState* v = find(id)) v->loop = loop;
}

void RecordingAudio::setListener(Vec3 position, Quat rotation) {
  m_hasListener = true;
  m_listenerPosition = position;
  m_listenerRotation = rotation;
}

}  // namespace zf
