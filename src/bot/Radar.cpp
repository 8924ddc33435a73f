/*
 * Keeps one remembered place per enemy and answers which places lie near a point. update() first
 * drops stale contacts, then notes again the enemies in view and the nearest one; near() joins
 * those places with the shooters the damage indicator lists at that moment.
 */
#include "bot/Radar.h"

#include "ai/AIController.h"
#include "bot/Route.h"
#include "core/math/Math.h"
#include "match/GameController.h"

namespace zf::bot {

void Radar::note(AIController* enemy, Vec3 at) {
  for (Contact& c : m_contacts)
    if (enemy && c.enemy.get() == enemy) {
      c.at = at;
      c.time = now();
      return;
    }
  m_contacts.push_back({enemy, at, now()});
}

void Radar::update(const GameController& game, const PlayerView& p) {
  std::erase_if(m_contacts, [&](const Contact& c) {
    const AIController* e = c.enemy.get();
    // The null test comes before alive(), which needs an enemy to read.
    return now() - c.time > kForget || !e || !alive(*e);
  });
  AIController* nearest = nullptr;
  float nearestDistance = math::kInfinity;
  for (const Ref<AIController>& r : game.enemy) {
    AIController* e = r.get();
    if (!e || !alive(*e)) continue;
    const Vec3 at = e->transform().position();
    if (m_sight.inView(p, at, kMarkerRange)) note(e, at);
    // Nearest is taken over all living enemies, in view or not, so one behind the camera is noted
    // as well.
    if (const float d = flatDistance(at, p.position); d < nearestDistance) {
      nearest = e;
      nearestDistance = d;
    }
  }
  if (nearest) note(nearest, nearest->transform().position());
}

std::vector<Vec3> Radar::shooters() const {
  const DamageIndicator* indicator = m_indicator.first(m_engine->world());
  return indicator ? indicator->shooters() : std::vector<Vec3>{};
}

std::vector<Vec3> Radar::near(Vec3 at, float range) const {
  std::vector<Vec3> out;
  for (const Contact& c : m_contacts)
    if (flatDistance(c.at, at) <= range) out.push_back(c.at);
  // Contacts and shooters are not matched up, so one enemy can appear twice in the answer.
  for (const Vec3& s : shooters())
    if (flatDistance(s, at) <= range) out.push_back(s);
  return out;
}

}  // namespace zf::bot
