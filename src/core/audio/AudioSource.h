#pragma once
// A sound emitter on a scene object: one clip of its own (play / stop / pause, optionally
// looping), overlapping one-shots, and sounds placed at a point that belong to nobody.
//
// Time: a source keeps its own play position on real (unscaled) time, as the sound is heard. A
// time scale of 0 (the pause menu) does not hold sounds, so isPlaying() turns false once a
// non-looping clip has sounded for its length of real time, paused game or not; only pause()
// holds a source.
//
// Lifecycle: with playOnAwake, a source with a clip starts playing each time it is enabled on an
// active object (a scene load or a clone switched on); a source added in code gets its clip after
// that and is started with play(). Disabling a source, or destroying its object, stops it and its
// one-shots. A disabled source plays nothing (a warning is logged).
//
// Volumes: the source's volume is clamped to [0, 1]; the scale of a one-shot and the volume of a
// sound at a point are taken as given (the game plays some sounds at 2).
#include <memory>
#include <vector>

#include "core/audio/AudioBackend.h"
#include "core/audio/AudioClip.h"
#include "core/object/Reflection.h"
#include "core/scene/Assets.h"

namespace zf {

class AudioSource : public Behaviour {
  ZF_COMPONENT(AudioSource, Behaviour)
 public:
  bool playOnAwake = true;
  // 0: heard flat wherever it is; 1: placed at the object (see AudioBackend.h). Read when a
  // sound starts.
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;

  const Asset<AudioClip>& clip() const { return m_clip; }
  // Stops whatever the source was playing.
  void setClip(Asset<AudioClip> clip);
  float volume() const { return m_volume; }
  void setVolume(float volume);
  bool loop() const { return m_loop; }
  // Turning looping off lets the current round of the clip finish.
  void setLoop(bool loop);

  // Starts the clip from its beginning (restarting it if it plays). Nothing without a clip.
  void play();
  void stop();
  void pause();
  void unPause();
  // The clip started by play() sounds: not stopped, not paused, and looping or within its length.
  // One-shots do not count.
  bool isPlaying() const;
  bool isPaused() const { return m_main.active && m_main.head.paused; }
  // Seconds into the clip (0 when nothing plays).
  float time() const;

  // Plays a clip over whatever the source plays, at the source's volume times `volumeScale`.
  void playOneShot(const Asset<AudioClip>& clip, float volumeScale = 1);
  void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  // A clip once at a world position, fully placed: engine().audio().playClipAtPoint(...).

  void onEnable() override;
  void onDisable() override;
  ~AudioSource() override;

  // Moves the voices of the world's sounding sources that moved and forgets voices that have
  // ended. Run by AudioBackend::endFrame.
  static void syncVoices(const World& world, AudioBackend& backend);

 private:
  // A play position on real time.
  struct Playhead {
    double startedAt = 0;  // unscaled time of the last start or resume
    double before = 0;     // seconds played before that
    bool paused = false;
    double elapsed(double now) const { return paused ? before : before + (now - startedAt); }
  };
  struct Voice {
    VoiceId id = 0;
    Playhead head;
    double length = 0;  // of its clip
    float scale = 1;    // one-shots: the volume scale
    bool active = false;
  };

  double now() const;
  AudioBackend* backend() const;
  bool canPlay(const char* what) const;
  VoiceParams paramsFor(const std::shared_ptr<const AudioClip>& clip, VoiceKind kind,
                        float volume) const;
  void listSounding();
  bool sounding(const Voice& v, double at) const;  // for the main voice, `loop` counts

  Asset<AudioClip> m_clip;
  float m_volume = 1;
  bool m_loop = false;
  Voice m_main;
  std::vector<Voice> m_oneShots;
  Vec3 m_lastPosition{0, 0, 0};
  bool m_listed = false;  // in the list of sounding sources
};

}  // namespace zf
