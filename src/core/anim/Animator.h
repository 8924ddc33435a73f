#pragma once
// Animator: runs an animator controller on a humanoid body. The AnimationSystem advances every
// enabled Animator once a frame (the world's animation step): the layers' state machines move,
// the bones take the blended pose of their states, the animation events passed call operations
// by name on this object (with their int argument), then the IK pass calls onIK(layer) on this
// object's behaviours for each layer marked for it, and the IK goals they set are solved.
//
// Parameters are named in the controller and addressed by the hash of their name
// (stringToHash) or by the name itself. Unknown names, and values of the wrong type, are
// refused with one warning per name. Requests to play or cross-fade take effect at the next
// advance. IK goals, hints and the look-at live for one IK pass: set them in onIK.
//
// A switched-off Animator keeps its pose and does not advance.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/anim/AnimatorController.h"
#include "core/anim/AnimatorStateInfo.h"
#include "core/anim/HumanBodyBones.h"
#include "core/anim/LayerPlayer.h"
#include "core/anim/NameHash.h"
#include "core/anim/Skeleton.h"
#include "core/object/Behaviour.h"
#include "core/object/Reflection.h"
#include "core/scene/Assets.h"

namespace zf {

class AnimationSystem;

class Animator : public Behaviour {
  ZF_COMPONENT(Animator, Behaviour)
 public:
  Asset<AnimatorController> controller;
  // Moves this object by the motions' body velocity: through its rigid body when it has one in
  // the simulation (a dynamic body takes the velocity of the last advance at every physics step,
  // keeping its vertical velocity while it uses gravity, so forces act on top of it for one step
  // whatever the frame time; a kinematic body moves there each advance), else by its transform.
  bool applyRootMotion = false;
  float speed = 1;  // playback speed of every layer
  // Bones placed elsewhere than the naming rule finds them (core/anim/Skeleton.h).
  std::vector<BonePath> bonePaths;

  static constexpr int stringToHash(std::string_view name) { return nameHash(name); }

  // --- parameters
  void setFloat(int id, float value);
  void setFloat(const std::string& name, float value);
  // Approaches `value` critically damped, with smoothing time dampTime over deltaTime.
  void setFloat(int id, float value, float dampTime, float deltaTime);
  void setFloat(const std::string& name, float value, float dampTime, float deltaTime);
  float getFloat(int id) const;
  float getFloat(const std::string& name) const;
  void setInteger(int id, int value);
  void setInteger(const std::string& name, int value);
  int getInteger(int id) const;
  int getInteger(const std::string& name) const;
  void setBool(int id, bool value);
  void setBool(const std::string& name, bool value);
  // Also answers whether a trigger is set.
  bool getBool(int id) const;
  bool getBool(const std::string& name) const;
  // Stays set until a transition that tests it starts, or resetTrigger.
  void setTrigger(int id);
  void setTrigger(const std::string& name);
  void resetTrigger(int id);
  void resetTrigger(const std::string& name);
  bool hasParameter(int id) const;

  // --- layers and states
  int layerCount() const;
  int getLayerIndex(const std::string& name) const;  // -1 if none
  void setLayerWeight(int layer, float weight);      // clamped to 0..1
  float getLayerWeight(int layer) const;
  AnimatorStateInfo getCurrentStateInfo(int layer) const;
  // The state a transition blends into; an empty info (every hash 0) outside transitions.
  AnimatorStateInfo getNextStateInfo(int layer) const;
  bool isInTransition(int layer) const;
  // Blends into the state (its name or "Layer.State") over `normalizedDuration` passes of the
  // current state; layer -1 takes the first layer that has the state.
  void crossFade(const std::string& state, float normalizedDuration, int layer = -1,
                 float normalizedTime = 0);
  // Switches to the state at once.
  void play(const std::string& state, int layer = -1, float normalizedTime = 0);

  // --- bones and IK
  Transform* getBoneTransform(HumanBodyBones bone);
  void setIKPosition(AvatarIKGoal goal, Vec3 position);
  void setIKRotation(AvatarIKGoal goal, Quat rotation);
  void setIKPositionWeight(AvatarIKGoal goal, float weight);
  void setIKRotationWeight(AvatarIKGoal goal, float weight);
  Vec3 getIKPosition(AvatarIKGoal goal) const;
  Quat getIKRotation(AvatarIKGoal goal) const;
  float getIKPositionWeight(AvatarIKGoal goal) const;
  float getIKRotationWeight(AvatarIKGoal goal) const;
  void setIKHintPosition(AvatarIKHint hint, Vec3 position);
  void setIKHintPositionWeight(AvatarIKHint hint, float weight);
  void setLookAtPosition(Vec3 position);
  // The head turns by weight × headWeight, the chest by weight × bodyWeight; clampWeight 0 lets
  // the turn reach 180 degrees, 1 forbids it (0.5: 90 degrees).
  void setLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1,
                       float clampWeight = 0.5f);

  // --- the body
  // Velocity of the animated body in world axes, from the base layer's motions.
  Vec3 velocity() const { return m_velocity; }
  // How far the motions meant to move the body in the last advance.
  Vec3 deltaPosition() const { return m_deltaPosition; }

  void onFixedUpdate() override;

  // Finds the bones again (after the hierarchy changed); rest poses are taken anew.
  void rebind();

  void onCreate() override;
  void onDestroy() override;

 private:
  friend class AnimationSystem;

  struct Goal {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    float positionWeight = 0, rotationWeight = 0;
    Vec3 hint{0, 0, 0};
    float hintWeight = 0;
  };

  // The AnimationSystem's steps of one frame.
  void advance(float dt);
  void fireEvents();
  void runIKPass();
  // Root motion of one advance.
  void moveBody();

  // Sets up for the controller when it changed; false without one.
  bool ensure() const;
  // Warns once when a parameter named so does not exist; returns its hash.
  int named(const std::string& name) const;
  LayerPlayer::Context context() const;
  // Index of the parameter, or -1 (with one warning) when it is missing or of another type.
  int parameter(int id, ParameterType type, bool orTrigger = false) const;
  // One warning per key: a parameter's id, or the text itself.
  void warnOnce(int key, const std::string& text) const;
  void warnOnce(const std::string& text) const;
  LayerPlayer* layer(int index);
  const LayerPlayer* layer(int index) const;
  void request(const std::string& state, int layer, bool fade, float duration, float time);
  void solveIK();

  mutable const AnimatorController* m_bound = nullptr;
  mutable std::vector<ParameterValue> m_parameters;
  mutable std::vector<LayerPlayer> m_layers;
  mutable std::vector<int> m_warned;
  Skeleton m_skeleton;
  std::vector<FiredEvent> m_fired;
  std::array<Goal, kIKGoalCount> m_goals;
  Vec3 m_lookAt{0, 0, 0};
  float m_lookWeight = 0, m_lookBody = 0, m_lookHead = 1, m_lookClamp = 0.5f;
  Vec3 m_velocity{0, 0, 0};
  Vec3 m_deltaPosition{0, 0, 0};
  AnimationSystem* m_system = nullptr;
};

}  // namespace zf
