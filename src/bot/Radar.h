#pragma once
// Where the enemies are as the HUD has shown them: an enemy's marker while it lies inside the
// camera's view (markers show through walls, not behind the camera), the arrow over the nearest
// enemy, and the damage indicator's shooters. Each is remembered where it was last shown, for
// kForget seconds.
#include <vector>

#include "bot/MatchView.h"
#include "bot/Sight.h"
#include "core/object/ObjectsOfType.h"
#include "hud/DamageIndicator.h"

namespace zf {
class GameController;
}

namespace zf::bot {

class Radar {
 public:
  static constexpr float kForget = 20;        // seconds a place shown is kept
  static constexpr float kMarkerRange = 120;  // farther off a marker is too small to place

  explicit Radar(Engine& engine) : m_engine(&engine), m_sight(engine) {}

  void update(const GameController& game, const PlayerView& p);
  // The places remembered within `range` of `at`.
  std::vector<Vec3> near(Vec3 at, float range) const;
  // The shooters the damage indicator shows now (the minimap's red dots).
  std::vector<Vec3> shooters() const;

 private:
  struct Contact {
    Ref<AIController> enemy;
    Vec3 at{0, 0, 0};
    float time = 0;
  };
  void note(AIController* enemy, Vec3 at);
  float now() const { return m_engine->clock().time(); }

  Engine* m_engine;
  Sight m_sight;
  std::vector<Contact> m_contacts;
  mutable ObjectsOfType<DamageIndicator> m_indicator;
};

}  // namespace zf::bot
