#pragma once
// The sound device behind the audio components: a mixer of voices and one listener. One backend
// object per platform (the recorder of headless runs, the device mixer of the desktop) is
// installed in the engine (Engine::setAudio, which binds it to the world and runs it in the
// frame); the components find it in their world's backends and play nothing when there is none.
//
// A voice is one playing clip. The components keep time themselves (AudioSource::isPlaying), so a
// backend never reports back: a non-looping voice ends by itself when its clip runs out, stop
// ends it early, and operations on a voice that has ended are ignored. Sound runs on real
// (unscaled) time: a time scale of 0 (the pause menu) does not hold voices.
//
// Placement: a voice with spatial blend 0 is heard flat; at 1 it sits at its position, at full
// volume within minDistance of the listener, falling as minDistance / distance beyond it, and no
// further beyond maxDistance; between, the two blend. The listener's rotation gives left and
// right (its right axis).
#include <cstdint>
#include <memory>

#include "core/math/Types.h"
#include "core/object/FrameSystem.h"
#include "core/scene/Assets.h"

namespace zf {

class AudioClip;
class AudioSource;

using VoiceId = std::uint32_t;  // 0 is no voice

enum class VoiceKind {
  Source,   // AudioSource::play: the source's own clip
  OneShot,  // AudioSource::playOneShot: overlapping sounds of a source
  AtPoint,  // playClipAtPoint: a sound placed in the world, owned by nobody
};

struct VoiceParams {
  std::shared_ptr<const AudioClip> clip;  // never null
  VoiceKind kind = VoiceKind::Source;
  const AudioSource* source = nullptr;  // who plays it (null at a point); valid during the call
  float volume = 1;                     // linear gain; above 1 amplifies, the mix is clipped
  bool loop = false;
  float offset = 0;  // seconds into the clip to start from
  Vec3 position{0, 0, 0};
  float spatialBlend = 0;
  float minDistance = 1, maxDistance = 500;
};

class World;

class AudioBackend : public FrameSystem {
 public:
  // The world it sounds for (set when installed); null before.
  World* world() const { return m_world; }
  void bind(World* world) { m_world = world; }

  // A sound placed in the world, owned by nobody (a missing clip plays nothing).
  void playClipAtPoint(std::shared_ptr<const AudioClip> clip, Vec3 position, float volume = 1);
  void playClipAtPoint(const Asset<AudioClip>& clip, Vec3 position, float volume = 1);

  virtual VoiceId startVoice(const VoiceParams& params) = 0;
  virtual void stopVoice(VoiceId voice) = 0;
  virtual void setVoicePaused(VoiceId voice, bool paused) = 0;
  virtual void setVoiceVolume(VoiceId voice, float volume) = 0;
  virtual void setVoicePosition(VoiceId voice, Vec3 position) = 0;
  virtual void setVoiceLoop(VoiceId voice, bool loop) = 0;
  virtual void setListener(Vec3 position, Quat rotation) = 0;

  // After the GUI pass: moves the voices of sources that moved and places the listener (the
  // active AudioListener). A backend overriding endFrame calls this one first.
  void endFrame() override;

 private:
  World* m_world = nullptr;
};

}  // namespace zf
