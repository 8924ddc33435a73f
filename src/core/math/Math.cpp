#include "core/math/Math.h"
#include "core/math/Trig.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace zf::math {

namespace {

// Below this length a vector has no usable direction.
constexpr float kTinyLength = 1e-5f;
// Above this |dot| two unit quaternions are close enough for a normalised lerp.
constexpr float kSlerpLinearDot = 0.9995f;

// Wraps to [0, 360); float rounding can land exactly on 360, which is the same angle as 0.
float wrapDegrees(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  auto f = static_cast<float>(r);
  return f >= 360.0f ? 0.0f : f;
}

// Any unit vector perpendicular to the unit vector v.
Vec3 anyPerpendicular(Vec3 v) {
  Vec3 p = glm::cross(v, vec3::up);
  if (glm::dot(p, p) < 1e-6f) p = glm::cross(v, vec3::right);
  return glm::normalize(p);
}

}  // namespace

// --- scalars

float clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
int clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
float clamp01(float v) {
  return clamp(v, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
  return a + (b - a) * clamp01(t);
}
float lerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}

float inverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return clamp01((v - a) / (b - a));
}

float lerpAngle(float a, float b, float t) {
  return a + deltaAngle(a, b) * clamp01(t);
}

float repeat(float t, float length) {
  if (!(length > 0)) return 0.0f;
  float r = t - std::floor(t / length) * length;
  // Rounding can give exactly `length` (or a hair below 0) for t just below a multiple.
  if (r >= length || r < 0) return 0.0f;
  return r;
}

float pingPong(float t, float length) {
  if (!(length > 0)) return 0.0f;
  float r = repeat(t, length * 2.0f);
  return length - std::fabs(r - length);
}

float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  float d = deltaAngle(current, target);
  if (std::fabs(d) <= maxDelta) return target;
  return moveTowards(current, current + d, maxDelta);
}

float sign(float v) {
  return v >= 0.0f ? 1.0f : -1.0f;
}

bool approximately(float a, float b) {
  constexpr float kFloor = 8.0f * std::numeric_limits<float>::denorm_min();
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kFloor);
}

float smoothStep(float from, float to, float t) {
  t = clamp01(t);
  t = t * t * (3.0f - 2.0f * t);
  return from + (to - from) * t;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // A zero step moves nothing; letting it through would divide by zero below.
  if (!(deltaTime > 0)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const float goal = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = clamp(current - target, -maxChange, maxChange);
  target = current - change;

  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;

  // Never step past the goal: stop on it instead.
  if ((goal - current > 0.0f) == (output > goal)) {
    output = goal;
    velocity = 0.0f;
  }
  return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed) {
  target = current + deltaAngle(current, target);
  return smoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

// --- vectors

float magnitude(Vec3 v) {
  return glm::length(v);
}
float sqrMagnitude(Vec3 v) {
  return glm::dot(v, v);
}

Vec3 normalized(Vec3 v) {
  float len = glm::length(v);
  return len > kTinyLength ? v / len : vec3::zero;
}

float distance(Vec3 a, Vec3 b) {
  return glm::length(b - a);
}
float dot(Vec3 a, Vec3 b) {
  return glm::dot(a, b);
}
Vec3 cross(Vec3 a, Vec3 b) {
  return glm::cross(a, b);
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * clamp01(t);
}
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
  Vec3 d = target - current;
  float dist = glm::length(d);
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + d / dist * maxDistanceDelta;
}

Vec3 clampMagnitude(Vec3 v, float maxLength) {
  if (!(maxLength > 0)) return vec3::zero;
  float sq = glm::dot(v, v);
  if (sq <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sq));
}

Vec3 project(Vec3 v, Vec3 onNormal) {
  float sq = glm::dot(onNormal, onNormal);
  if (sq < kTinyLength * kTinyLength) return vec3::zero;
  return onNormal * (glm::dot(v, onNormal) / sq);
}

Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal) {
  return v - project(v, planeNormal);
}

Vec3 reflect(Vec3 direction, Vec3 normal) {
  Vec3 n = normalized(normal);
  return direction - 2.0f * glm::dot(direction, n) * n;
}

float angle(Vec3 from, Vec3 to) {
  // In double, so that near-parallel vectors give ~0 rather than the float acos floor.
  const double fx = from.x, fy = from.y, fz = from.z;
  const double tx = to.x, ty = to.y, tz = to.z;
  const double denom = std::sqrt((fx * fx + fy * fy + fz * fz) * (tx * tx + ty * ty + tz * tz));
  if (denom < 1e-15) return 0.0f;
  double c = (fx * tx + fy * ty + fz * tz) / denom;
  c = std::clamp(c, -1.0, 1.0);
  return static_cast<float>(acos(c) * (180.0 / 3.14159265358979323846));
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  return angle(from, to) * sign(glm::dot(axis, glm::cross(from, to)));
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  if (!(deltaTime > 0)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const Vec3 goal = target;
  const Vec3 change = clampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;

  const Vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vec3 output = target + (change + temp) * decay;

  // Past the goal means the step reversed its side of the goal.
  if (glm::dot(goal - current, output - goal) > 0.0f) {
    output = goal;
    velocity = vec3::zero;
  }
  return output;
}

Vec3 slerp(Vec3 a, Vec3 b, float t) {
  t = clamp01(t);
  const float lenA = glm::length(a);
  const float lenB = glm::length(b);
  if (lenA <= kTinyLength || lenB <= kTinyLength) return lerp(a, b, t);
  const Vec3 dirA = a / lenA;
  const Vec3 dirB = b / lenB;
  const float theta = angle(dirA, dirB);
  if (theta < 1e-3f) return lerp(a, b, t);
  Vec3 axis = glm::cross(dirA, dirB);
  // Opposite directions: every great circle works; take a fixed one.
  axis = glm::dot(axis, axis) < 1e-12f ? anyPerpendicular(dirA) : glm::normalize(axis);
  const Vec3 dir = glm::angleAxis(theta * t * kDeg2Rad, axis) * dirA;
  return dir * lerpUnclamped(lenA, lenB, t);
}

// --- rotations

Quat euler(float x, float y, float z) {
  const Quat qx = glm::angleAxis(x * kDeg2Rad, vec3::right);
  const Quat qy = glm::angleAxis(y * kDeg2Rad, vec3::up);
  const Quat qz = glm::angleAxis(z * kDeg2Rad, vec3::forward);
  return qy * qx * qz;
}

Quat euler(Vec3 degrees) {
  return euler(degrees.x, degrees.y, degrees.z);
}

Vec3 eulerAngles(Quat q) {
  // M = Ry * Rx * Rz. Yaw comes from the forward column; pitch and roll are then read from
  // Ry^-1 * M = Rx * Rz, so the three angles rebuild M even where yaw is poorly conditioned.
  double w = q.w, x = q.x, y = q.y, z = q.z;
  const double n = std::sqrt(w * w + x * x + y * y + z * z);
  if (n == 0.0) return vec3::zero;
  w /= n, x /= n, y /= n, z /= n;
  const double m00 = 1 - 2 * (y * y + z * z);
  const double m01 = 2 * (x * y - w * z);
  const double m02 = 2 * (x * z + w * y);
  const double m12 = 2 * (y * z - w * x);
  const double m20 = 2 * (x * z - w * y);
  const double m21 = 2 * (y * z + w * x);
  const double m22 = 1 - 2 * (x * x + y * y);

  constexpr double kToDeg = 180.0 / 3.14159265358979323846;
  const double cosX = std::sqrt(m02 * m02 + m22 * m22);
  double ax, ay, az;
  if (cosX > 1e-6) {
    ay = atan2(m02, m22);
    const double sy = std::sin(ay), cy = std::cos(ay);
    ax = atan2(-m12, sy * m02 + cy * m22);
    az = atan2(sy * m21 - cy * m01, cy * m00 - sy * m20);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis; give it all to yaw.
    ax = atan2(-m12, cosX);
    ay = atan2(-m20, m00);
    az = 0.0;
  }
  return {wrapDegrees(ax * kToDeg), wrapDegrees(ay * kToDeg), wrapDegrees(az * kToDeg)};
}

Quat angleAxis(float degrees, Vec3 axis) {
  const Vec3 a = normalized(axis);
  if (a == vec3::zero) return kIdentity;
  return glm::angleAxis(degrees * kDeg2Rad, a);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = normalized(forward);
  if (f == vec3::zero) return kIdentity;
  Vec3 r = glm::cross(up, f);
  // Up parallel to forward (or zero) fixes no roll: take the shortest turn from +Z instead.
  if (glm::dot(r, r) <= 1e-10f * glm::dot(up, up)) return fromToRotation(vec3::forward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = normalized(from);
  const Vec3 b = normalized(to);
  if (a == vec3::zero || b == vec3::zero) return kIdentity;
  const float d = glm::dot(a, b);
  if (d < -0.999999f) {
    // Half-turn about an axis perpendicular to `from`, preferring up so a level vector stays level.
    Vec3 axis = projectOnPlane(vec3::up, a);
    axis = glm::dot(axis, axis) < 1e-6f ? anyPerpendicular(a) : glm::normalize(axis);
    return Quat(0.0f, axis.x, axis.y, axis.z);
  }
  // Quaternion of twice the angle, normalised, halves it.
  const Vec3 c = glm::cross(a, b);
  return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

Quat inverse(Quat q) {
  return glm::inverse(q);
}

float angle(Quat a, Quat b) {
  // From the relative rotation, via atan2: exact near 0, where acos of the dot is not.
  const Quat r = glm::inverse(a) * b;
  const float s = glm::length(Vec3(r.x, r.y, r.z));
  return 2.0f * atan2(s, std::fabs(r.w)) * kRad2Deg;
}

Quat slerp(Quat a, Quat b, float t) {
  return slerpUnclamped(a, b, clamp01(t));
}

Quat slerpUnclamped(Quat a, Quat b, float t) {
  float d = glm::dot(a, b);
  // q and -q are the same rotation: take the short way round.
  if (d < 0.0f) {
    b = -b;
    d = -d;
  }
  if (d > kSlerpLinearDot) return glm::normalize(a + (b - a) * t);
  const float theta = acos(std::min(d, 1.0f));
  const float s = std::sin(theta);
  return glm::normalize(a * (std::sin((1.0f - t) * theta) / s) + b * (std::sin(t * theta) / s));
}

Quat lerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(a + (b - a) * t);
}

Quat rotateTowards(Quat from, Quat to, float maxDegreesDelta) {
  const float total = angle(from, to);
  if (total == 0.0f) return to;
  return slerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / total));
}

float dot(Quat a, Quat b) {
  return glm::dot(a, b);
}

}  // namespace zf::math
