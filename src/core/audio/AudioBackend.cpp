/*
 * Gives every backend its end-of-frame update of voices and listener, and turns a sound at a point
 * into a plain startVoice call.
 */
#include "core/audio/AudioBackend.h"

#include "core/audio/AudioListener.h"
#include "core/audio/AudioSource.h"

namespace zf {

void AudioBackend::endFrame() {
  if (!m_world) return;
  AudioSource::syncVoices(*m_world, *this);
  if (AudioListener* l = AudioListener::active(*m_world))
    setListener(l->transform().position(), l->transform().rotation());
}

void AudioBackend::playClipAtPoint(std::shared_ptr<const AudioClip> clip, Vec3 position,
                                   float volume) {
  if (!clip) return;
  VoiceParams p;
  p.clip = std::move(clip);
  p.kind = VoiceKind::AtPoint;
  p.volume = volume;
  p.position = position;
  // The default of 0 would play it flat and ignore the position. The voice id is dropped, so the
  // sound simply runs out.
  p.spatialBlend = 1;
  startVoice(p);
}

void AudioBackend::playClipAtPoint(const Asset<AudioClip>& clip, Vec3 position, float volume) {
  playClipAtPoint(clip.ptr, position, volume);
}

}  // namespace zf
