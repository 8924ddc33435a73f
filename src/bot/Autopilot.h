#pragma once
// The autopilot: a player made of code. Switched on (--bot, or the console's `bot on`), it plays
// whatever is on the screen the way a player would, through the touch controls only: in the
// lobby it agrees to the privacy panel, logs in and starts a match; in a match it takes weapons
// and useful loot from the pick-up list, hunts the enemies along the navigation mesh, aims and
// fires at the ones it can see, reloads, heals with aid kits when low and keeps inside the safe
// circle; on the end panel it goes back to the lobby, and on from there to the next match.
//
// It decides at the end of each frame, from the game state and a random stream of its own
// seeded from the run's seed (never the game's shared one), so a seeded run repeats exactly, and
// what it pressed is recorded with the frame's input (--record) and plays back without it.
//
// A frame system of the world: make it after the engine's input and destroy it before the
// engine.
#include <cstdint>
#include <memory>

#include "core/engine/Engine.h"
#include "core/object/ObjectsOfType.h"
#include "match/GameController.h"
#include "menus/MainMenu.h"

namespace zf::bot {

class Controls;
class LobbyPilot;
class MatchPilot;

class Autopilot final : public FrameSystem {
 public:
  Autopilot(Engine& engine, std::uint64_t seed);
  ~Autopilot() override;
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // Off lets go of every button and axis it holds.
  void setEnabled(bool on);
  bool enabled() const { return m_enabled; }

  void endFrame() override;

 private:
  enum class Showing { Other, Lobby, Match };

  Engine& m_engine;
  Rng m_random;
  bool m_enabled = false;
  Showing m_showing = Showing::Other;
  ObjectsOfType<GameController> m_matches;
  ObjectsOfType<MainMenu> m_menus;
  std::unique_ptr<Controls> m_controls;
  std::unique_ptr<LobbyPilot> m_lobby;
  std::unique_ptr<MatchPilot> m_match;
};

}  // namespace zf::bot
