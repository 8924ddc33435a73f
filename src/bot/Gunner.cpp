#include "bot/Gunner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/AIController.h"
#include "bot/Controls.h"
#include "bot/Look.h"
#include "bot/LootValue.h"
#include "bot/Route.h"
#include "core/math/Math.h"
#include "health/PlayerHealthManager.h"
#include "match/GameController.h"
#include "player/ThirdPersonOrbitCam.h"
#include "weapons/InteractiveWeapon.h"
#include "weapons/ShootBehaviour.h"

namespace zf::bot {

namespace {
constexpr float kShotRange = 500;  // as far as the player's shots go
}  // namespace

bool Gunner::clearShot(const PlayerView& p, Vec3 from, const AIController& enemy) const {
  const Vec3 d = aimPoint(enemy) - from;
  const float length = math::magnitude(d);
  if (length < 1e-3f) return true;
  RaycastHit hit;
  if (!m_engine->physics().raycast(from, d / length, hit, length + 1, p.shooting->shotMask))
    return false;
  return hit.rigidbody && &hit.rigidbody->object() == &enemy.object();
}

AIController* Gunner::pickTarget(const GameController& game, const PlayerView& p, Rng& random) {
  // Who is on the screen now, and since when: out of sight for a frame starts the clock again.
  std::vector<Sighting> sightings;
  for (const Ref<AIController>& r : game.enemy) {
    AIController* e = r.get();
    if (!e || !alive(*e) || !m_sight.sees(p, aimPoint(*e), e->object())) continue;
    float since = now();
    for (const Sighting& s : m_sightings)
      if (s.enemy.get() == e) since = s.since;
    sightings.push_back({e, since});
  }
  m_sightings = std::move(sightings);
  AIController* best = nullptr;
  float bestDistance = Sight::kRange;
  for (const Sighting& s : m_sightings) {
    if (now() - s.since < kReaction) continue;  // not taken in yet
    AIController* e = s.enemy.get();
    const float d = math::distance(e->transform().position(), p.position);
    // The one fought a moment ago is kept while it is near as good, so the aim does not flit.
    const float bias = e == m_target.get() ? 8 : 0;
    if (d - bias >= bestDistance) continue;
    best = e;
    bestDistance = d - bias;
  }
  if (best) {
    if (best != m_target.get()) {
      // A new target: the first aim at it is off, as a thumb's is.
      const Vec2 off = random.insideUnitCircle();
      m_aimError = {off.x * kAimError, off.y * kAimError * 0.5f};
      m_targetSince = now();
    }
    m_target = best;
    m_targetSeen = now();
    return best;
  }
  // Just out of sight: keep at it a moment (it may step out again) rather than turn away.
  AIController* last = m_target.get();
  if (last && alive(*last) && now() - m_targetSeen < kLoseTarget) return last;
  m_target = nullptr;
  return nullptr;
}

bool Gunner::crosshairOnEnemy(const PlayerView& p) const {
  const Transform& view = p.cam->transform();
  RaycastHit hit;
  if (!m_engine->physics().raycast(view.position(), view.forward(), hit, kShotRange,
                                   p.shooting->shotMask))
    return false;
  if (!hit.compareTag("Enemy") || !hit.rigidbody) return false;
  const auto* e = hit.rigidbody->getComponent<AIController>();
  return e && alive(*e);
}

void Gunner::holdFire(Controls& controls) {
  controls.hold("Aim", false);
  controls.hold("Fire1", false);
}

void Gunner::fight(const PlayerView& p, AIController& target, Controls& controls, Rng& random) {
  controls.hold("Sprint", false);
  if (now() >= m_strafeUntil) {
    m_strafe = m_strafe != 0 ? -m_strafe : (random.value() < 0.5f ? -1.0f : 1.0f);
    m_strafeUntil = now() + random.range(kStrafeMin, kStrafeMax);
  }
  controls.axis("Horizontal", m_strafe);
  // The aim comes up on a press, unless something held it off then (a jump, the last aim still
  // going down): a press that did not take is let go and made again.
  const bool aiming = p.shooting->isAiming;
  if (!controls.held("Aim")) {
    controls.hold("Aim", true);
    m_aimPressed = now();
  } else if (!aiming && now() - m_aimPressed > kAimRetry) {
    controls.hold("Aim", false);
  }
  // Off by the error the aim started with, halving every kSteady seconds held on.
  Bearing want = bearingOf(aimPoint(target) - p.cam->transform().position());
  const float left = std::exp2(-(now() - m_targetSince) / kSteady);
  want.yaw += m_aimError.yaw * left;
  want.pitch += m_aimError.pitch * left;
  turnCamera(controls, *p.cam, want, aiming);
  const float d = flatDistance(target.transform().position(), p.position);
  controls.axis("Vertical", d > kCloseIn ? 1.0f : 0.0f);

  const InteractiveWeapon* w = p.shooting->active();
  const bool ready = aiming && w && w->mag > 0 && crosshairOnEnemy(p);
  if (!ready) {
    controls.hold("Fire1", false);
    m_firePhase = 0;
    return;
  }

  if (w->mode == InteractiveWeapon::AUTO) {
    // Held down it fires on; a press the weapon did not take (it was still reloading, say) is
    // let go and made again, as a thumb would.
    if (!controls.held("Fire1") || w->mag != m_magWhenHeld) {
      m_magWhenHeld = w->mag;
      m_heldSince = now();
    }
    controls.hold("Fire1", now() - m_heldSince < kShotWait);
    return;
  }
  // One shot a press: press, let go, and again.
  controls.hold("Fire1", m_firePhase < 3);
  m_firePhase = (m_firePhase + 1) % 8;
}

std::optional<Vec3> Gunner::vantage(const PlayerView& p, const AIController& enemy) const {
  struct Spot {
    Vec3 at;
    float distance;
  };
  std::vector<Spot> spots;
  const Vec3 centre = enemy.transform().position();
  for (const float radius : {12.0f, 20.0f, 28.0f})
    for (int k = 0; k < 12; ++k) {
      const float a = static_cast<float>(k) * 30 / 57.29578f;
      NavMeshHit ground;
      const Vec3 at = centre + Vec3(std::sin(a), 0, std::cos(a)) * radius;
      if (!m_engine->navigation().samplePosition({at.x, p.position.y, at.z}, ground, 2)) continue;
      if (!clearShot(p, ground.position + vec3::up * kEyeHeight, enemy)) continue;
      spots.push_back({ground.position, flatDistance(ground.position, p.position)});
    }
  std::stable_sort(spots.begin(), spots.end(),
                   [](const Spot& a, const Spot& b) { return a.distance < b.distance; });
  std::vector<Vec3> corners;
  for (const Spot& s : spots)
    if (m_engine->navigation().calculatePath(p.position, s.at, corners, Route::kAreas) ==
        NavMeshPathStatus::PathComplete)
      return s.at;
  return std::nullopt;
}

void Gunner::handleWeapons(const PlayerView& p, Controls& controls, bool fighting) {
  ShootBehaviour& s = *p.shooting;
  if (p.health->addingMedkit) return;
  const InteractiveWeapon* w = s.active();
  // The best other slot that can still fire.
  const InteractiveWeapon* other = nullptr;
  for (std::size_t i = 1; i < s.weapons.size(); ++i)
    if (const InteractiveWeapon* o = s.weapons[i].get();
        o && o != w && roundsFor(*o, *p.health) > 0 &&
        (!other || weaponRating(*o) > weaponRating(*other)))
      other = o;
  const bool empty = !w || roundsFor(*w, *p.health) <= 0;
  // Out of rounds, or (between fights) holding the weaker weapon: the other one.
  const bool better = other && !fighting && w && weaponRating(*other) > weaponRating(*w);
  if (other && (empty || better) && now() - m_lastChange > 0.6f) {
    controls.press("Change");
    m_lastChange = now();
    return;
  }
  if (!w || fighting || now() - m_lastReload < 3) return;
  if (w->mag * 2 < w->fullMag && w->totalBullets > 0) {
    controls.press("R");
    m_lastReload = now();
  }
}

}  // namespace zf::bot
