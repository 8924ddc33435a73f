#include "bot/MatchPilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/AIController.h"
#include "bot/Controls.h"
#include "bot/Look.h"
#include "bot/LootValue.h"
#include "core/math/Math.h"
#include "core/ui/Button.h"
#include "health/PlayerHealthManager.h"
#include "match/GameController.h"
#include "player/ThirdPersonOrbitCam.h"
#include "weapons/ShootBehaviour.h"
#include "zone/Zone.h"

namespace zf::bot {

namespace {
constexpr const char* kLobbyButton = "LobbyButton";  // on each end panel
}  // namespace

MatchPilot::MatchPilot(Engine& engine)
    : m_engine(&engine),
      m_gunner(engine),
      m_looter(engine),
      m_explorer(engine),
      m_radar(engine),
      m_walker(engine) {}

void MatchPilot::reset() {
  *this = MatchPilot(*m_engine);
}

void MatchPilot::update(GameController& game, Controls& controls, Rng& random) {
  if (m_game.get() != &game) {
    reset();
    m_game = &game;
    controls.releaseAll();
  }
  if (endPanel(game, controls)) return;
  PlayerView p;
  if (!PlayerView::find(m_engine->world(), p) || p.health->KILLED ||
      m_engine->clock().timeScale() <= 0) {
    controls.releaseAll();
    return;
  }
  heal(p, controls);
  m_looter.look(p);
  m_explorer.update(p);
  m_radar.update(game, p);
  AIController* target = m_gunner.pickTarget(game, p, random);
  const InteractiveWeapon* w = p.shooting->active();
  const bool loaded = w && roundsFor(*w, *p.health) > 0;
  const bool inRange =
      target && flatDistance(target->transform().position(), p.position) <= kFireRange;
  m_gunner.handleWeapons(p, controls, inRange);
  m_looter.takeFromList(p, controls);
  if (inRange && loaded) {
    m_walker.drop();
    m_waitingSince = -1;
    m_gunner.fight(p, *target, controls, random);
    return;
  }
  m_gunner.holdFire(controls);
  if (!target && loaded && faceShooter(p, controls)) return;
  if (m_explorer.lookRound(p, controls)) return;
  const auto goal = chooseGoal(game, p, loaded ? target : nullptr);
  if (goal)
    m_walker.walk(p, *goal, controls, random);
  else
    m_walker.stand(controls);
  // Standing where it meant to go: it looks toward the enemy the HUD's arrow points at, to see it.
  const AIController* prey = m_prey.get();
  if (prey && alive(*prey) && (!goal || flatDistance(goal->at, p.position) <= goal->reach + 0.5f))
    turnCamera(controls, *p.cam, bearingOf(aimPoint(*prey) - p.cam->transform().position()), false);
}

bool MatchPilot::endPanel(GameController& game, Controls& controls) {
  SceneObject* panel = nullptr;
  for (const Ref<SceneObject>& r : {game.levelFinished, game.levelLose})
    if (r && r->activeInHierarchy()) panel = r.get();
  if (!panel) {
    m_panelSince = -1;
    return false;
  }
  controls.releaseAll();
  const float t = m_engine->clock().unscaledTime();
  if (m_panelSince < 0) m_panelSince = t;
  if (t - m_panelSince < kPanelWait) return true;
  if (Transform* b = panel->transform().find(kLobbyButton)) {
    const Button* button = b->object().getComponent<Button>();
    if (button && button->isInteractable()) {
      controls.tap(b->object());
      m_panelSince = t;  // once more later, should this tap be lost
    }
  }
  return true;
}

void MatchPilot::heal(const PlayerView& p, Controls& controls) {
  PlayerHealthManager& h = *p.health;
  if (!h.canHeal() || h.Aidkits < 1 || h.addingMedkit) return;
  if (now() - m_lastHeal < 3) return;
  controls.press("Aidkit");
  m_lastHeal = now();
}

std::optional<Goal> MatchPilot::zoneGoal(const PlayerView& p) const {
  const Zone* zone = m_zone.first(m_engine->world());
  if (!zone) return std::nullopt;
  const ZoneCircleBase& c = zone->CurrentSafeZone;
  if (c.Radius <= 0) return std::nullopt;
  // While it shrinks the edge comes in: keep further from it.
  const float margin = zone->IsShrinking() ? kZoneMargin + 3 : kZoneMargin;
  if (flatDistance(p.position, c.Position) < c.Radius - margin) return std::nullopt;
  // Head for the circle the zone is shrinking to, well inside both.
  const ZoneCircleBase& n = zone->NextSafeZone.Radius > 0 ? zone->NextSafeZone : c;
  Vec3 at = n.Position;
  const Vec3 away{p.position.x - n.Position.x, 0, p.position.z - n.Position.z};
  const float length = math::magnitude(away);
  if (length > 1e-3f) at = n.Position + away / length * std::min(length, n.Radius * 0.4f);
  const float reach = std::max(1.0f, n.Radius * 0.2f);
  // There already (a small circle's whole inside is within the margin): nothing to walk to.
  if (flatDistance(p.position, at) <= reach) return std::nullopt;
  return Goal{at, reach, true, nullptr};
}

bool MatchPilot::faceShooter(const PlayerView& p, Controls& controls) {
  std::optional<Vec3> nearest;
  for (const Vec3& at : m_radar.shooters())
    if (!nearest || flatDistance(at, p.position) < flatDistance(*nearest, p.position)) nearest = at;
  if (!nearest || flatDistance(*nearest, p.position) > Sight::kRange) return false;
  const Vec3 at = *nearest + vec3::up * 1.3f;
  if (Sight(*m_engine).inView(p, at, Sight::kRange) &&
      math::angle(p.cam->transform().forward(), at - p.cam->transform().position()) <
          Sight::kHalfView * 0.5f)
    return false;
  m_walker.stand(controls);
  turnCamera(controls, *p.cam, bearingOf(at - p.cam->transform().position()), false);
  return true;
}

std::optional<Goal> MatchPilot::chooseGoal(const GameController& game, const PlayerView& p,
                                           const AIController* seen) {
  const int rounds = p.rounds();
  const bool canFight = rounds > 0;
  // The enemy to go for: the one in sight, else the nearest living one.
  const AIController* prey = seen;
  if (!prey) {
    float nearest = math::kInfinity;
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
  m_prey = prey;
  const float preyDistance =
      prey ? flatDistance(prey->transform().position(), p.position) : math::kInfinity;
  if (auto loot = m_looter.goal(p)) {
    // Loot is worth the detour while no enemy is about to be met, or when it lies close by;
    // short of a weapon or of rounds it comes first.
    const bool calm = !seen && preyDistance > 15;
    const bool close = flatDistance(loot->at, p.position) < 10;
    if (!canFight || rounds < kFewRounds || calm || close) {
      m_looter.follow(loot);
      return loot;
    }
  }
  m_looter.follow(std::nullopt);
  if (!canFight || !prey) {
    if (auto back = zoneGoal(p)) return back;
    if (canFight) return std::nullopt;
    // Without a weapon: away from the enemies the HUD has shown, to where it has not looked.
    // It may search beyond the circle as far as the zone's damage there and back leaves it half
    // its health.
    const Zone* zone = m_zone.first(m_engine->world());
    const float perSecond = zone ? static_cast<float>(zone->CurStep + 1) : 1;
    const float outside = 0.5f * p.health->CurHealth / perSecond * kWalkSpeed / 2;
    return m_explorer.goal(p, zone, m_radar.near(p.position, 60), outside);
  }
  const Zone* zone = m_zone.first(m_engine->world());
  const Vec3 at = prey->transform().position();
  const float out =
      zone ? flatDistance(at, zone->CurrentSafeZone.Position) - zone->CurrentSafeZone.Radius : 0;
  if (!zone || zone->CurrentSafeZone.Radius <= 0 || out < kNearEdge) {
    m_waitingSince = -1;
    return hunt(p, *prey, seen != nullptr);
  }
  // Far beyond the circle (enemies do not come in by themselves): out after it while the zone's
  // damage there and back is affordable, early, while the zone is cheap. Else it waits inside,
  // on its side (near enough, the enemy wakes and comes); once the zone has ended and the wait
  // got nowhere, it goes out whatever its health rather than wait for ever.
  const bool settled = zone->CurStep >= zone->StepsToEnd - 1;
  const bool givenUp = settled && m_waitingSince >= 0 && now() - m_waitingSince > kWaitAtMost;
  if (affordable(p, *zone, out) || givenUp) return hunt(p, *prey, seen != nullptr);
  if (auto back = zoneGoal(p)) return back;
  if (m_waitingSince < 0) m_waitingSince = now();
  const ZoneCircleBase& n = zone->IsShrinking() && zone->NextSafeZone.Radius > 0
                                ? zone->NextSafeZone
                                : zone->CurrentSafeZone;
  const Vec3 toward{at.x - n.Position.x, 0, at.z - n.Position.z};
  const float length = math::magnitude(toward);
  const float inside = std::max(0.0f, n.Radius - kZoneMargin - 3);
  const Vec3 edge = length > 1e-3f ? n.Position + toward / length * inside : n.Position;
  return Goal{edge, 2, false, nullptr};
}

Goal MatchPilot::hunt(const PlayerView& p, const AIController& prey, bool seen) {
  const Vec3 at = prey.transform().position();
  const bool sprint = flatDistance(at, p.position) > 12;
  if (seen) return Goal{at, 3, sprint, nullptr};
  // Where the ground does not lead to it (a roof), a spot from which it is in sight instead;
  // looked for again now and then, as it moves.
  if (m_huntFor.get() != &prey || now() - m_huntPlanned > kHuntReplan) {
    m_huntFor = &prey;
    m_huntPlanned = now();
    m_huntSpot.reset();
    std::vector<Vec3> corners;
    const auto status =
        m_engine->navigation().calculatePath(p.position, at, corners, Route::kAreas);
    if (status != NavMeshPathStatus::PathComplete || corners.empty() ||
        std::abs(corners.back().y - at.y) > 1)
      m_huntSpot = m_gunner.vantage(p, prey);
  }
  if (m_huntSpot) return Goal{*m_huntSpot, 1, flatDistance(*m_huntSpot, p.position) > 12, nullptr};
  return Goal{at, 3, sprint, nullptr};
}

bool MatchPilot::affordable(const PlayerView& p, const Zone& zone, float out) const {
  // Out there and back, with a fight, at the damage the zone deals each second now, against the
  // health and the aid kits, keeping some for the fights after.
  const PlayerHealthManager& h = *p.health;
  const float seconds = 2 * out / kWalkSpeed + kOutsideFight;
  const float kits = static_cast<float>(h.Aidkits * h.AidKitPower) / 100 * h.MaxHealth;
  return seconds * static_cast<float>(zone.CurStep + 1) < h.CurHealth + kits - kKeep * h.MaxHealth;
}

}  // namespace zf::bot
