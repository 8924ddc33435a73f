#pragma once
// The engine's angle, blend and approach helpers over glm. Conventions: degrees everywhere,
// Euler(x, y, z) is roll z about forward, then pitch x about right, then yaw y about up, so
// euler(0, 90, 0) * forward = right and euler(90, 0, 0) * forward = down.
#include <limits>

#include "core/math/Types.h"

namespace zf::math {

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// --- scalars
float clamp(float v, float lo, float hi);
int clamp(int v, int lo, int hi);
float clamp01(float v);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);  // clamped; 0 when a == b
float lerpAngle(float a, float b, float t);    // the short way round
float repeat(float t, float length);           // t mod length, in [0, length)
float pingPong(float t, float length);
float deltaAngle(float current, float target);  // shortest signed difference in (-180, 180]
float moveTowards(float current, float target, float maxDelta);
float moveTowardsAngle(float current, float target, float maxDelta);
float sign(float v);  // 1 for v >= 0, else -1
bool approximately(float a, float b);
float smoothStep(float from, float to, float t);
// Critically damped approach of `target`; `velocity` carries state between calls. Never
// overshoots the target.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed = kInfinity);

// --- vectors
float magnitude(Vec3 v);
float sqrMagnitude(Vec3 v);
Vec3 normalized(Vec3 v);  // zero (or tiny) vectors give zero
float distance(Vec3 a, Vec3 b);
float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
Vec3 lerp(Vec3 a, Vec3 b, float t);  // t clamped
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
Vec3 clampMagnitude(Vec3 v, float maxLength);
Vec3 project(Vec3 v, Vec3 onNormal);
Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);
Vec3 reflect(Vec3 direction, Vec3 normal);
float angle(Vec3 from, Vec3 to);  // unsigned degrees in [0, 180]; 0 when either is zero
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);  // sign from the axis
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kInfinity);
Vec3 slerp(Vec3 a, Vec3 b, float t);  // spherical blend of directions and lengths, t clamped

// --- rotations
Quat euler(float x, float y, float z);
Quat euler(Vec3 degrees);
Vec3 eulerAngles(Quat q);  // each component in [0, 360)
Quat angleAxis(float degrees, Vec3 axis);
Quat lookRotation(Vec3 forward, Vec3 up = vec3::up);  // identity for a zero forward
Quat fromToRotation(Vec3 from, Vec3 to);
Quat inverse(Quat q);
// Inline: it runs in every world-rotation update, and a call costs it a store-forwarding stall.
inline Quat normalize(Quat q) {
  return glm::normalize(q);
}
float angle(Quat a, Quat b);          // degrees in [0, 180]
Quat slerp(Quat a, Quat b, float t);  // t clamped
Quat slerpUnclamped(Quat a, Quat b, float t);
Quat lerp(Quat a, Quat b, float t);  // normalised, t clamped
Quat rotateTowards(Quat from, Quat to, float maxDegreesDelta);
float dot(Quat a, Quat b);

}  // namespace zf::math
