#include "core/audio/AudioBackend.h"

#include "core/audio/AudioListener.h"
#include "core/audio/AudioSource.h"

namespace zf {

void AudioBackend::endFrame() {
  AudioSource::syncVoices(*this);
  if (AudioListener* l = AudioListener::active())
    setListener(l->transform().position(), l->transform().rotation());
}

}  // namespace zf
