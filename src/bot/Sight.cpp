#include "bot/Sight.h"

#include "bot/Route.h"
#include "core/math/Math.h"
#include "player/ThirdPersonOrbitCam.h"

namespace zf::bot {

namespace {
constexpr const char* kPlayerLayer = "Player";
}  // namespace

int Sight::mask() const {
  // Everything but what no ray sees and the player's own body: bushes and glass (on "Ignore
  // Shot") block the view.
  int m = Physics::kDefaultRaycastLayers;
  if (const int own = m_engine->physics().nameToLayer(kPlayerLayer); own >= 0) m &= ~(1 << own);
  return m;
}

bool Sight::inView(const PlayerView& p, Vec3 at, float range) const {
  const float d = flatDistance(at, p.position);
  if (d > range) return false;
  if (d < kAround) return true;
  const Transform& view = p.cam->transform();
  return math::angle(view.forward(), at - view.position()) <= kHalfView;
}

bool Sight::sees(const PlayerView& p, Vec3 at, const SceneObject& target, float range) const {
  if (!inView(p, at, range)) return false;
  // The line from the character's eyes: the camera looks over the character's shoulder, and
  // swung low behind it when looking up it would lose what the character plainly sees.
  const Vec3 eye = p.position + vec3::up * kEyeHeight;
  const Vec3 d = at - eye;
  const float length = math::magnitude(d);
  if (length < 1e-3f) return true;
  RaycastHit hit;
  if (!m_engine->physics().raycast(eye, d / length, hit, length + 0.5f, mask())) return true;
  if (hit.distance >= length - 0.3f) return true;  // nothing before it
  const SceneObject* o = hit.collider ? &hit.collider->object() : nullptr;
  for (; o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr)
    if (o == &target) return true;
  return false;
}

}  // namespace zf::bot
