/*
 * Keeps a short list of recent attackers and turns it, on each update, into fading arcs, with a
 * separate timestamp driving the zone tint. EnemyHit and ZoneHit just record a hit and switch
 * `indicator` on; onUpdate does the drawing and switches it off again once neither arc nor tint
 * was shown. shooters reads the same list through its own time window, so entries must outlive
 * their arcs.
 */
#include "hud/DamageIndicator.h"

#include <algorithm>

#include "core/render/Camera.h"
#include "core/ui/Image.h"
#include "core/ui/UIRect.h"
#include "hud/ScreenDirection.h"

namespace zf {

ZF_REGISTER(DamageIndicator) {
  r.field("indicator", &DamageIndicator::indicator)
      .field("arcs", &DamageIndicator::arcs)
      .field("zoneTint", &DamageIndicator::zoneTint)
      .field("arcSprite", &DamageIndicator::arcSprite)
      .field("fadeTime", &DamageIndicator::fadeTime)
      .field("arcRadius", &DamageIndicator::arcRadius)
      .field("attackerMemory", &DamageIndicator::attackerMemory)
      .field("zoneTintAlpha", &DamageIndicator::zoneTintAlpha)
      .method("ZoneHit", &DamageIndicator::ZoneHit);
}

namespace {
// Enough for every enemy of a level; older entries are forgotten first.
constexpr std::size_t kMaxAttacks = 16;
}  // namespace

void DamageIndicator::EnemyHit(SceneObject* enemy) {
  if (!enemy) return;
  const float now = engine().clock().time();
  // Dropping the enemy's earlier entry keeps one per enemy and moves a repeat attacker to the
  // newest end, the order that both the eviction below and the arc loop rely on.
  std::erase_if(m_attacks, [&](const Attack& a) { return a.enemy.get() == enemy; });
  if (m_attacks.size() >= kMaxAttacks) m_attacks.erase(m_attacks.begin());
  m_attacks.push_back({enemy, enemy->transform().position(), now});
  if (indicator) indicator->setActive(true);
}

void DamageIndicator::ZoneHit() {
  m_zoneTime = engine().clock().time();
  if (indicator) indicator->setActive(true);
}

std::vector<Vec3> DamageIndicator::shooters() const {
  std::vector<Vec3> out;
  const float now = engine().clock().time();
  for (const Attack& a : m_attacks)
    if (a.enemy && now - a.time <= attackerMemory) out.push_back(a.enemy->transform().position());
  return out;
}

void DamageIndicator::onUpdate() {
  const float now = engine().clock().time();
  // The floor keeps the divisions by `fade` finite when fadeTime is set to 0.
  const float fade = std::max(fadeTime, 0.01f);
  // Once the enemy's object is gone, `at` keeps its last place, so its arc can finish fading.
  for (Attack& a : m_attacks)
    if (a.enemy) a.at = a.enemy->transform().position();

  if (!m_camera) m_camera = world().findObjectOfType<Camera>();
  const Transform* view = m_camera ? &m_camera->transform() : nullptr;
  bool showing = false;
  // The newest attacks take the arcs, one each.
  std::size_t arc = 0;
  for (auto it = m_attacks.rbegin(); it != m_attacks.rend() && arc < arcs.size(); ++it) {
    const float age = now - it->time;
    if (age > fade || !view) continue;
    Image* image = arcs[arc++].get();
    if (!image) continue;
    // A bearing of 100 degrees rounds to eighth 2, giving "damageArc2"; with a fade of 1, a hit
    // 0.25 seconds old is drawn at alpha 0.75.
    const float b = hud::bearing(view->position(), view->forward(), it->at);
    image->sprite = arcSprite + std::to_string(hud::eighth(b));
    image->color.a = 1 - age / fade;
    image->setEnabled(true);
    if (auto* rect = image->getComponent<UIRect>())
      rect->anchoredPosition = hud::onCircle(b, arcRadius);
    showing = true;
  }
  // Arcs left without an attack would otherwise keep their last picture.
  for (; arc < arcs.size(); ++arc)
    if (arcs[arc]) arcs[arc]->setEnabled(false);

  const float zoneAge = now - m_zoneTime;
  if (zoneTint) {
    const bool tint = zoneAge >= 0 && zoneAge <= fade;
    zoneTint->setEnabled(tint);
    if (tint) zoneTint->color.a = zoneTintAlpha * (1 - zoneAge / fade);
    showing = showing || tint;
  }
  if (indicator && !showing && indicator->activeSelf()) indicator->setActive(false);
}

}  // namespace zf
