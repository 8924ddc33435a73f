/*
 * Gathers the player's components from the world for the autopilot and answers simple questions
 * about one enemy. rounds() uses the pointers that find() fills in, so it may be called only on a
 * view for which find() answered true.
 */
#include "bot/MatchView.h"

#include "ai/AIController.h"
#include "bot/LootValue.h"
#include "player/BasicBehaviour.h"
#include "health/PlayerHealthManager.h"
#include "weapons/ShootBehaviour.h"

namespace zf::bot {

namespace {
constexpr float kAimBelowHead = 0.3f;
}  // namespace

bool PlayerView::find(World& world, PlayerView& p) {
  SceneObject* o = world.find("/Player");
  // With no player object the view is left untouched, old pointers included.
  if (!o) return false;
  p.health = o->getComponent<PlayerHealthManager>();
  p.shooting = o->getComponent<ShootBehaviour>();
  p.manager = o->getComponent<BasicBehaviour>();
  p.cam = p.manager ? p.manager->GetCamScript() : nullptr;
  p.position = o->transform().position();
  return p.health && p.shooting && p.cam;
}

int PlayerView::rounds() const {
  int n = 0;
  for (const auto& w : shooting->weapons)
    if (w) n += roundsFor(*w, *health);
  return n;
}

bool alive(const AIController& e) {
  return e.HEALTH >= 0 && !e.object().destroyed();
}

Vec3 aimPoint(const AIController& e) {
  // A head at height 1.6 gives an aim point at 1.3, the height above the enemy's origin used when
  // there is no head.
  if (const Transform* head = e.head.get()) return head->position() - vec3::up * kAimBelowHead;
  return e.transform().position() + vec3::up * 1.3f;
}

}  // namespace zf::bot
