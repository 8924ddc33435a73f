#include "zone/SimpleHealth.h"

#include <charconv>
#include <cmath>

#include "health/PlayerHealthManager.h"
#include "zone/Zone.h"

namespace zf {

ZF_REGISTER(SimpleHealth) {
  r.field("Health", &SimpleHealth::Health)
      .field("HealthText", &SimpleHealth::HealthText)
      .field("zonePrefab", &SimpleHealth::zonePrefab)
      .field("_wait", &SimpleHealth::_wait)
      .field("temp", &SimpleHealth::temp)
      .field("ZonePrefabsss", &SimpleHealth::ZonePrefabsss);
  r.method("DoDamage", &SimpleHealth::DoDamage);
}

namespace {
// The shortest text that reads back as the same value: 100, 25, 99.5.
std::string general(float v) {
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, end);
}
}  // namespace

void SimpleHealth::showHealth(bool low) {
  if (!HealthText) return;
  HealthText->text = engine().text(
      "health.label", {(low ? "<color=red>" : "<color=green>") + general(Health) + "</color>"});
}

void SimpleHealth::onStart() {
  Instance = this;
  if (temp.empty()) temp.resize(1);
  temp[0] = zonePrefab;
  if (zonePrefab) zonePrefab->tag = "zoneTT";
  ZonePrefabsss = world().findObjectOfType<Zone>();
  if (zonePrefab) world().dontDestroyOnLoad(*zonePrefab);
  showHealth(false);
}

void SimpleHealth::onUpdate() {
  // The zone goes first when a match is left; nothing to test against until the menu loads.
  if (!ZonePrefabsss) return;
  const ZoneCircleBase& c = ZonePrefabsss->CurrentSafeZone;
  const Vec3 p = transform().position();
  const float d = std::sqrt((p.x - c.Position.x) * (p.x - c.Position.x) +
                            (p.z - c.Position.z) * (p.z - c.Position.z));
  if (d > c.Radius && !_wait) startRoutine(damage());
}

Routine SimpleHealth::damage() {
  _wait = true;
  if (PlayerHealthManager* player = PlayerHealthManager::Instance.get())
    player->TakeDamageOne(static_cast<float>(ZonePrefabsss->CurStep + 1));
  co_await seconds(1);
  _wait = false;
}

void SimpleHealth::DoDamage() {
  // After a zone has gone the shared instance answers none for good: there is no step to read.
  Zone* zone = Singleton<Zone>::Instance(world());
  if (!zone) return;
  Health -= static_cast<float>(zone->CurStep + 1);
  showHealth(Health <= 25);
  if (Health <= 0) world().destroy(object());
}

}  // namespace zf
