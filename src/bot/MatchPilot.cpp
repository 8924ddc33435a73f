#include "bot/MatchPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ai/AIController.h"
#include "bot/Controls.h"
#include "bot/Look.h"
#include "bot/LootValue.h"
#include "core/math/Math.h"
#include "core/ui/Button.h"
#include "match/GameController.h"
#include "player/BasicBehaviour.h"
#include "player/ThirdPersonOrbitCam.h"
#include "player/health/PlayerHealthManager.h"
#include "weapons/InteractiveWeapon.h"
#include "weapons/ShootBehaviour.h"
#include "weapons/loot/LootItem.h"
#include "zone/Zone.h"

namespace zf::bot {

namespace {
constexpr float kAimBelowHead = 0.3f;  // where the game's own auto-aim pulls to
constexpr float kWalkPitch = -5;
constexpr float kLoseTarget = 1.0f;  // seconds a target out of sight is still fought
constexpr float kShotRange = 500;

Vec3 aimPoint(const AIController& e) {
  if (const Transform* head = e.head.get()) return head->position() - vec3::up * kAimBelowHead;
  return e.transform().position() + vec3::up * 1.3f;
}

bool alive(const AIController& e) {
  return e.HEALTH >= 0 && !e.object().destroyed();
}

const char* lobbyButtonPath = "LobbyButton";
}  // namespace

float MatchPilot::now() const {
  return m_engine.clock().time();
}

void MatchPilot::reset() {
  m_game = nullptr;
  m_route.clear();
  m_taps.reset();
  m_target = nullptr;
  m_targetSeen = -100;
  m_panelSince = -1;
  m_lastHeal = m_lastChange = m_lastReload = -100;
  m_firePhase = 0;
  m_checkedTime = -100;
  m_walkedSinceCheck = false;
  m_stuck = 0;
  m_detour.reset();
  m_lootGoal = nullptr;
  m_givenUp.clear();
  m_waitingSince = -1;
}

bool MatchPilot::findPlayer(Player& p) const {
  SceneObject* o = m_engine.world().find("/Player");
  if (!o) return false;
  p.health = o->getComponent<PlayerHealthManager>();
  p.shooting = o->getComponent<ShootBehaviour>();
  p.manager = o->getComponent<BasicBehaviour>();
  p.cam = p.manager ? p.manager->GetCamScript() : nullptr;
  p.position = o->transform().position();
  return p.health && p.shooting && p.cam;
}

void MatchPilot::update(GameController& game, Controls& controls, Rng& random) {
  if (m_game.get() != &game) {
    reset();
    m_game = &game;
    controls.releaseAll();
  }
  if (endPanel(game, controls)) return;
  Player p;
  if (!findPlayer(p) || p.health->KILLED || m_engine.clock().timeScale() <= 0) {
    controls.releaseAll();
    return;
  }
  heal(p, controls);
  AIController* target = pickTarget(game, p);
  const InteractiveWeapon* w = p.shooting->active();
  const bool loaded = w && roundsFor(*w, *p.health) > 0;
  const bool inRange =
      target && flatDistance(target->transform().position(), p.position) <= kFireRange;
  handleWeapons(p, controls, inRange);
  takeLoot(p, controls);
  if (inRange && loaded) {
    fight(p, *target, controls);
    return;
  }
  controls.hold("Aim", false);
  controls.hold("Fire1", false);
  if (const auto goal = chooseGoal(game, p, loaded ? target : nullptr))
    walk(p, *goal, controls, random);
  else
    idle(controls);
}

// --- the end of the match

bool MatchPilot::endPanel(GameController& game, Controls& controls) {
  SceneObject* panel = nullptr;
  for (const Ref<SceneObject>& r : {game.levelFinished, game.levelLose})
    if (r && r->activeInHierarchy()) panel = r.get();
  if (!panel) {
    m_panelSince = -1;
    return false;
  }
  controls.releaseAll();
  const float t = m_engine.clock().unscaledTime();
  if (m_panelSince < 0) m_panelSince = t;
  if (t - m_panelSince < kPanelWait) return true;
  if (Transform* b = panel->transform().find(lobbyButtonPath)) {
    const Button* button = b->object().getComponent<Button>();
    if (button && button->isInteractable()) {
      controls.tap(b->object());
      m_panelSince = t;  // once more later, should this tap be lost
    }
  }
  return true;
}

// --- health and weapons

void MatchPilot::heal(const Player& p, Controls& controls) {
  PlayerHealthManager& h = *p.health;
  if (h.CurHealth > kHealBelow || h.Aidkits < 1 || h.addingMedkit) return;
  if (now() - m_lastHeal < 3) return;
  controls.press("Aidkit");
  m_lastHeal = now();
}

void MatchPilot::handleWeapons(const Player& p, Controls& controls, bool fighting) {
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

// --- fighting

bool MatchPilot::clearShot(const Player& p, Vec3 from, const AIController& enemy) const {
  const Vec3 to = aimPoint(enemy);
  const Vec3 d = to - from;
  const float length = math::magnitude(d);
  if (length < 1e-3f) return true;
  RaycastHit hit;
  if (!m_engine.physics().raycast(from, d / length, hit, length + 1, p.shooting->shotMask))
    return false;
  return hit.rigidbody && &hit.rigidbody->object() == &enemy.object();
}

AIController* MatchPilot::pickTarget(const GameController& game, const Player& p) {
  const Vec3 eye = p.cam->transform().position();
  AIController* best = nullptr;
  float bestDistance = kSight;
  for (const Ref<AIController>& r : game.enemy) {
    AIController* e = r.get();
    if (!e || !alive(*e)) continue;
    const float d = math::distance(e->transform().position(), p.position);
    // The one fought a moment ago is kept while it is near as good, so the aim does not flit;
    // a wounded one is finished first.
    const float bias = (e == m_target.get() ? 8 : 0) + (50 - std::min(e->HEALTH, 50.0f)) / 5;
    if (d - bias >= bestDistance || !clearShot(p, eye, *e)) continue;
    best = e;
    bestDistance = d - bias;
  }
  if (best) {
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

bool MatchPilot::crosshairOnEnemy(const Player& p) const {
  const Transform& view = p.cam->transform();
  RaycastHit hit;
  if (!m_engine.physics().raycast(view.position(), view.forward(), hit, kShotRange,
                                  p.shooting->shotMask))
    return false;
  if (!hit.compareTag("Enemy") || !hit.rigidbody) return false;
  const auto* e = hit.rigidbody->getComponent<AIController>();
  return e && alive(*e);
}

void MatchPilot::lookToward(const Player& p, Vec3 point, Controls& controls, bool aiming) const {
  turnCamera(controls, *p.cam, bearingOf(point - p.cam->transform().position()), aiming);
}

void MatchPilot::fight(const Player& p, AIController& target, Controls& controls) {
  m_route.clear();
  m_waitingSince = -1;
  controls.hold("Sprint", false);
  controls.axis("Horizontal", 0);
  // The aim comes up on a press, unless something held it off then (a jump, the last aim still
  // going down): a press that did not take is let go and made again.
  const bool aiming = p.shooting->isAiming;
  if (!controls.held("Aim")) {
    controls.hold("Aim", true);
    m_aimPressed = now();
  } else if (!aiming && now() - m_aimPressed > kAimRetry) {
    controls.hold("Aim", false);
  }
  lookToward(p, aimPoint(target), controls, aiming);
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
    controls.hold("Fire1", true);
    return;
  }
  // One shot a press: press, let go, and again.
  controls.hold("Fire1", m_firePhase < 3);
  m_firePhase = (m_firePhase + 1) % 8;
}

// --- loot

bool MatchPilot::gaveUp(const Object* loot) const {
  for (const Ref<Object>& r : m_givenUp)
    if (r.get() == loot) return true;
  return false;
}

void MatchPilot::takeLoot(const Player& p, Controls& controls) {
  const std::int64_t frame = m_engine.clock().frameCount();
  // The most valuable piece whose button is on the list.
  SceneObject* best = nullptr;
  float bestValue = 0;
  for (LootItem* item : m_engine.world().findObjectsOfType<LootItem>()) {
    if (!item->show || !item->button) continue;
    const float v = lootValue(*item, *p.health, *p.shooting);
    if (v > bestValue) {
      best = item->button.get();
      bestValue = v;
    }
  }
  for (InteractiveWeapon* w : m_engine.world().findObjectsOfType<InteractiveWeapon>()) {
    if (!w->show || !w->pickable || !w->button) continue;
    const float v = weaponValue(*w, *p.health, *p.shooting);
    if (v > bestValue) {
      best = w->button.get();
      bestValue = v;
    }
  }
  if (best) m_taps.tap(*best, controls, frame);
}

std::optional<MatchPilot::Goal> MatchPilot::lootGoal(const Player& p) {
  const Zone* zone = m_engine.world().findObjectOfType<Zone>();
  auto inZone = [&](Vec3 at) {
    if (!zone || zone->CurrentSafeZone.Radius <= 0) return true;
    return flatDistance(at, zone->CurrentSafeZone.Position) <
           zone->CurrentSafeZone.Radius - kZoneMargin;
  };
  std::optional<Goal> best;
  float bestScore = 0;
  auto consider = [&](Object& o, Vec3 at, float value, bool anywhere) {
    if (value <= 0 || gaveUp(&o)) return;
    const float d = flatDistance(at, p.position);
    if (!anywhere && (d > kLootReach || !inZone(at))) return;
    const float score = value / (1 + d / 8);
    if (score <= bestScore) return;
    bestScore = score;
    best = Goal{at, 0.8f, d > 8, &o};
  };
  for (LootItem* item : m_engine.world().findObjectsOfType<LootItem>())
    consider(*item, item->transform().position(), lootValue(*item, *p.health, *p.shooting), false);
  bool armed = false;
  for (const auto& w : p.shooting->weapons)
    if (w && roundsFor(*w, *p.health) > 0) armed = true;
  for (InteractiveWeapon* w : m_engine.world().findObjectsOfType<InteractiveWeapon>()) {
    bool carried = false;
    for (const auto& c : p.shooting->weapons)
      if (c.get() == w) carried = true;
    if (carried) continue;
    consider(*w, w->transform().position(), weaponValue(*w, *p.health, *p.shooting), !armed);
  }
  return best;
}

// --- where to walk

std::optional<MatchPilot::Goal> MatchPilot::zoneGoal(const Player& p) const {
  const Zone* zone = m_engine.world().findObjectOfType<Zone>();
  if (!zone) return std::nullopt;
  const ZoneCircleBase& c = zone->CurrentSafeZone;
  if (c.Radius <= 0) return std::nullopt;
  // While it shrinks the edge comes in: keep further from it.
  const float margin = zone->IsShrinking() ? kZoneMargin + 3 : kZoneMargin;
  const float d = flatDistance(p.position, c.Position);
  if (d < c.Radius - margin) return std::nullopt;
  // Head for the circle the zone is shrinking to, well inside both.
  const ZoneCircleBase& n = zone->NextSafeZone.Radius > 0 ? zone->NextSafeZone : c;
  Vec3 at = n.Position;
  const Vec3 away{p.position.x - n.Position.x, 0, p.position.z - n.Position.z};
  const float length = math::magnitude(away);
  if (length > 1e-3f) at = n.Position + away / length * std::min(length, n.Radius * 0.4f);
  return Goal{at, std::max(1.0f, n.Radius * 0.2f), true, nullptr};
}

bool MatchPilot::armed(const Player& p) {
  for (const auto& w : p.shooting->weapons)
    if (w && roundsFor(*w, *p.health) > 0) return true;
  return false;
}

std::optional<MatchPilot::Goal> MatchPilot::chooseGoal(const GameController& game, const Player& p,
                                                       const AIController* seen) {
  const bool canFight = armed(p);
  // The enemy to go for: the one in sight, else the nearest living one.
  const AIController* prey = seen;
  if (!prey) {
    float nearest = std::numeric_limits<float>::infinity();
    for (const Ref<AIController>& r : game.enemy) {
      const AIController* e = r.get();
      if (!e || !alive(*e)) continue;
      const float d = flatDistance(e->transform().position(), p.position);
      if (d < nearest) {
        prey = e;
        nearest = d;
      }
    }
  }
  const float preyDistance =
      prey ? flatDistance(prey->transform().position(), p.position) : math::kInfinity;
  if (auto loot = lootGoal(p)) {
    // Loot is worth the detour while no enemy is about to be met, or when it lies close by;
    // short of a weapon or of rounds it comes first.
    int rounds = 0;
    for (const auto& w : p.shooting->weapons)
      if (w) rounds += roundsFor(*w, *p.health);
    const bool calm = !seen && preyDistance > 15;
    const bool close = flatDistance(loot->at, p.position) < 10;
    if (!canFight || rounds < kFewRounds || calm || close) {
      if (loot->loot.get() != m_lootGoal.get()) {
        m_lootGoal = loot->loot;
        m_lootSince = now();
      } else if (now() - m_lootSince > kLootGiveUp) {
        m_givenUp.push_back(m_lootGoal);
        m_lootGoal = nullptr;
      }
      return loot;
    }
  }
  m_lootGoal = nullptr;
  if (!canFight || !prey) return zoneGoal(p);
  const Zone* zone = m_engine.world().findObjectOfType<Zone>();
  const bool zoned = zone && zone->CurrentSafeZone.Radius > 0;
  const Vec3 at = prey->transform().position();
  if (!zoned ||
      flatDistance(at, zone->CurrentSafeZone.Position) < zone->CurrentSafeZone.Radius + kNearEdge) {
    m_waitingSince = -1;
    return Goal{at, 3, preyDistance > 12, nullptr};
  }
  // Out beyond the circle: wait for it inside, on the side it is on, and go out after it only
  // once the zone has shrunk to its end or waiting got nowhere.
  const bool settled = zone->CurStep >= zone->StepsToEnd - 1;
  const bool waited = m_waitingSince >= 0 && now() - m_waitingSince > kWaitInside;
  if ((settled || waited) && affordable(p, *zone, at))
    return Goal{at, 3, preyDistance > 12, nullptr};
  if (auto back = zoneGoal(p)) return back;
  if (m_waitingSince < 0) m_waitingSince = now();
  const ZoneCircleBase& n =
      zone->NextSafeZone.Radius > 0 ? zone->NextSafeZone : zone->CurrentSafeZone;
  const Vec3 toward{at.x - n.Position.x, 0, at.z - n.Position.z};
  const float length = math::magnitude(toward);
  const float inside = std::max(0.0f, n.Radius - kZoneMargin - 3);
  const Vec3 edge = length > 1e-3f ? n.Position + toward / length * inside : n.Position;
  return Goal{edge, 2, false, nullptr};
}

bool MatchPilot::affordable(const Player& p, const Zone& zone, Vec3 at) const {
  // Out there and back, with a fight, at the damage the zone deals each second now.
  const float seconds = 2 * flatDistance(at, p.position) / kWalkSpeed + 30;
  return seconds * static_cast<float>(zone.CurStep + 1) < 0.5f * p.health->CurHealth;
}

void MatchPilot::idle(Controls& controls) {
  m_route.clear();
  controls.axis("Vertical", 0);
  controls.axis("Horizontal", 0);
  controls.hold("Sprint", false);
  controls.axis("Mouse X", 0);
  controls.axis("Mouse Y", 0);
}

void MatchPilot::walk(const Player& p, const Goal& goal, Controls& controls, Rng& random) {
  const float t = now();
  // Getting somewhere? Checked over a window of walking.
  if (t - m_checkedTime >= kStuckWindow) {
    const bool blocked =
        m_walkedSinceCheck && flatDistance(p.position, m_checkedAt) < 0.3f * kStuckWindow;
    m_stuck = blocked ? m_stuck + 1 : 0;
    m_checkedAt = p.position;
    m_checkedTime = t;
    m_walkedSinceCheck = true;
    if (m_stuck == 1) controls.press("Jump");
    if (m_stuck >= 2) {
      // Step aside to a free point near by, then try again.
      const Vec2 r = random.insideUnitCircle() * 6.0f;
      NavMeshHit hit;
      if (m_engine.navigation().samplePosition(p.position + Vec3(r.x, 0, r.y), hit, 3))
        m_detour = hit.position;
      m_detourUntil = t + 2;
      m_route.clear();
    }
  }
  Vec3 to = goal.at;
  float reach = goal.reach;
  if (m_detour && t < m_detourUntil) {
    to = *m_detour;
    reach = 0.8f;
  } else if (m_detour) {
    m_detour.reset();
    m_route.clear();
  }
  const auto corner = m_route.next(m_engine, p.position, to, reach, t);
  // No path (off the mesh, or the goal is where the mesh does not go): straight at it.
  Vec3 head = corner ? *corner : to;
  if (!corner && (flatDistance(p.position, to) <= reach ||
                  m_route.status() != NavMeshPathStatus::PathInvalid)) {
    controls.axis("Vertical", 0);
    controls.hold("Sprint", false);
    m_walkedSinceCheck = false;
    controls.axis("Mouse X", 0);
    controls.axis("Mouse Y", 0);
    return;
  }
  const Bearing b = bearingOf(head - p.position);
  const float off = std::abs(math::deltaAngle(p.cam->angleH, b.yaw));
  turnCamera(controls, *p.cam, {b.yaw, kWalkPitch}, false);
  controls.axis("Vertical", off < 50 ? 1.0f : 0.2f);
  controls.axis("Horizontal", 0);
  controls.hold("Sprint", goal.sprint && off < 20 && m_route.remaining(p.position) > 6);
}

}  // namespace zf::bot
