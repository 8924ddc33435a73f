#pragma once
// The audio backend of headless runs and tests: plays nothing, records every sound started (clip,
// kind, who played it, position, volume, game and real time) and every early stop, and keeps
// each voice's current state as the components change it.
#include <string>
#include <vector>

#include "core/audio/AudioBackend.h"
#include "core/audio/AudioSource.h"

namespace zf {

struct AudioPlay {
  VoiceId voice = 0;
  VoiceKind kind = VoiceKind::Source;
  std::string clip;         // the clip's name
  Ref<AudioSource> source;  // empty for sounds at a point
  std::string object;       // name of the source's object ("" at a point)
  Vec3 position{0, 0, 0};
  float volume = 1;
  bool loop = false;
  float spatialBlend = 0;
  float time = 0;  // game (scaled) time when it started
  float unscaledTime = 0;
};

struct AudioStop {
  VoiceId voice = 0;
  std::string clip;
  float time = 0;
};

class RecordingAudio final : public AudioBackend {
 public:
  struct VoiceState {
    AudioPlay play;  // as started
    float volume = 1;
    Vec3 position{0, 0, 0};
    bool loop = false;
    bool paused = false;
    bool stopped = false;  // stopped early; voices that run out are not marked
  };

  const std::vector<AudioPlay>& plays() const { return m_plays; }
  const std::vector<AudioStop>& stops() const { return m_stops; }
  // The plays of one clip, in order.
  std::vector<AudioPlay> playsOf(const std::string& clip) const;
  // Null for an id this backend never gave.
  const VoiceState* voice(VoiceId id) const;
  bool hasListener() const { return m_hasListener; }
  Vec3 listenerPosition() const { return m_listenerPosition; }
  Quat listenerRotation() const { return m_listenerRotation; }
  // Forgets the records (voices keep their ids).
  void clear();

  VoiceId startVoice(const VoiceParams& params) override;
  void stopVoice(VoiceId voice) override;
  void setVoicePaused(VoiceId voice, bool paused) override;
  void setVoiceVolume(VoiceId voice, float volume) override;
  void setVoicePosition(VoiceId voice, Vec3 position) override;
  void setVoiceLoop(VoiceId voice, bool loop) override;
  void setListener(Vec3 position, Quat rotation) override;

 private:
  float gameTime() const;
  float realTime() const;
  VoiceState* find(VoiceId id);

  std::vector<AudioPlay> m_plays;
  std::vector<AudioStop> m_stops;
  std::vector<VoiceState> m_voices;  // index = id - 1
  bool m_hasListener = false;
  Vec3 m_listenerPosition{0, 0, 0};
  Quat m_listenerRotation{1, 0, 0, 0};
};

}  // namespace zf
