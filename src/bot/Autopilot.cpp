/*
 * Chooses once a frame who acts: the match pilot if a GameController is found, else the lobby
 * pilot if there is a MainMenu, else nobody. Both press through the same Controls, so a change of
 * screen or of the switch releases it and resets both pilots first.
 */
#include "bot/Autopilot.h"

#include "bot/Controls.h"
#include "bot/LobbyPilot.h"
#include "bot/MatchPilot.h"
#include "match/GameController.h"
#include "menus/MainMenu.h"

namespace zf::bot {

namespace {
// Apart from the game's stream and from a plain reuse of the run's seed.
constexpr std::uint64_t kStream = 0x6a09e667f3bcc908ull;
}  // namespace

Autopilot::Autopilot(Engine& engine, std::uint64_t seed)
    : m_engine(engine),
      m_random(seed ^ kStream),
      m_controls(std::make_unique<Controls>(engine)),
      m_lobby(std::make_unique<LobbyPilot>(engine)),
      m_match(std::make_unique<MatchPilot>(engine)) {
  engine.world().addSystem(this);
}

Autopilot::~Autopilot() {
  m_engine.world().removeSystem(this);
}

void Autopilot::setEnabled(bool on) {
  // Repeating the present setting must not drop held buttons or a pilot's progress.
  if (on == m_enabled) return;
  m_enabled = on;
  m_controls->releaseAll();
  m_lobby->reset();
  m_match->reset();
  // Makes the next match or lobby seen count as a new screen.
  m_showing = Showing::Other;
}

void Autopilot::endFrame() {
  if (!m_enabled) return;
  World& world = m_engine.world();
  GameController* match = m_matches.first(world);
  MainMenu* menu = match ? nullptr : m_menus.first(world);
  const Showing showing = match ? Showing::Match : menu ? Showing::Lobby : Showing::Other;
  // A new screen starts with the thumbs off the controls.
  if (showing != m_showing) {
    m_controls->releaseAll();
    m_lobby->reset();
    m_match->reset();
    m_showing = showing;
  }
  if (match)
    m_match->update(*match, *m_controls, m_random);
  else if (menu)
    m_lobby->update(*menu, *m_controls);
}

}  // namespace zf::bot
