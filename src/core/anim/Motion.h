#pragma once
// A keyframed motion of humanoid bones over normalised time 0..1: per bone, keys of local Euler
// rotations (degrees) and of offsets from the bone's rest position. Keys are smoothed (a track
// whose last key repeats its first at times 0 and 1 is treated as a cycle) and baked at load into
// evenly spaced samples, so sampling a bone is two look-ups and a blend.
#include <string>
#include <vector>

#include "core/anim/HumanBodyBones.h"
#include "core/anim/Pose.h"
#include "core/math/Types.h"

namespace zf {

class Motion {
 public:
  // One key of a track: normalised time and three values (Euler degrees, or an offset).
  struct Key {
    float time;
    Vec3 value;
  };

  static constexpr int kSamples = 32;  // segments of the baked tracks

  std::string name;
  float length = 1;        // seconds of one pass at speed 1
  Vec3 velocity{0, 0, 0};  // of the body, in its own axes, units per second at speed 1

  // Keys sorted by time; at least one.
  void addRotationTrack(HumanBodyBones bone, const std::vector<Key>& keys);
  void addOffsetTrack(HumanBodyBones bone, const std::vector<Key>& keys);

  // Writes the keyed bones at normalised time t (clamped to 0..1) into `out`, fully covered.
  void sample(float t, Pose& out) const;

 private:
  struct RotationTrack {
    int bone;
    std::vector<Quat> samples;  // kSamples + 1
  };
  struct OffsetTrack {
    int bone;
    std::vector<Vec3> samples;
  };
  std::vector<RotationTrack> m_rotations;
  std::vector<OffsetTrack> m_offsets;
};

}  // namespace zf
