#pragma once
// The autopilot looking for what it has not seen yet, as a player sweeps a map: the ground as a
// grid of cells, each one visited once the player has passed near its middle. The walk goes to
// the nearest cell not yet visited that lies inside the safe circle on walkable ground, and at
// each one it stops and turns once round to look about (what comes into view is noted by those
// who look: the loot, the enemies).
#include <optional>
#include <vector>

#include "bot/MatchView.h"
#include "bot/Walker.h"

namespace zf {
class Zone;
}

namespace zf::bot {

class Controls;

class Explorer {
 public:
  static constexpr float kCell = 16;       // units a side
  static constexpr float kVisit = 9;       // this near a cell's middle visits it
  static constexpr float kGiveUp = 25;     // seconds to reach a cell before it counts as visited
  static constexpr float kTurnRate = 360;  // degrees a second of the look round
  static constexpr float kSearch = 250;    // cells farther than this from the circle's middle
  static constexpr float kZoneMargin = 6;  // cells this near the circle's edge are left
  static constexpr float kRethink = 2;     // seconds between choices while in danger
  static constexpr float kKeepAway = 35;   // cells nearer a danger than this are put off

  explicit Explorer(Engine& engine) : m_engine(&engine) {}

  // Marks the cells near the player visited; reaching the one walked to starts a look round.
  void update(const PlayerView& p);
  // The cell to walk to, or nothing (everything near has been visited). Cells near `dangers`
  // (enemies, for one without a weapon) and walks that pass them are put off; while there are
  // any, every kRethink seconds a cell that costs much less than the one walked to is taken.
  // Cells up to `outside` beyond the circle's edge count too, at a price for each unit out.
  std::optional<Goal> goal(const PlayerView& p, const Zone* zone, const std::vector<Vec3>& dangers,
                           float outside);
  // While a look round lasts: turns the camera a step and answers true.
  bool lookRound(const PlayerView& p, Controls& controls);

 private:
  struct Cell {
    int x = 0, z = 0;
  };
  bool visited(int x, int z) const;
  void visit(int x, int z);
  Vec3 middle(int x, int z, float y) const;
  // What a walk from the player to `to` costs: its length, and more the nearer it takes the
  // player to a danger.
  static float cost(Vec3 from, Vec3 to, const std::vector<Vec3>& dangers);
  float now() const { return m_engine->clock().time(); }

  Engine* m_engine;
  std::vector<Cell> m_visited;
  std::optional<Cell> m_target;
  Vec3 m_targetAt{0, 0, 0};  // on the ground near its middle
  float m_targetSince = -100;
  float m_rethought = -100;
  bool m_wide = false;  // the circle has all been looked at: the search goes on round it
  float m_turned = 0;   // degrees turned of the look round under way (one at the start), or -1
};

}  // namespace zf::bot
