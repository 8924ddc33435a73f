#pragma once
// The autopilot in the lobby: it agrees to the privacy panel of the first splash, logs in on the
// login panel, agrees to the consent panel of a first launch and taps START, each once its screen
// has shown for a moment, as a player would.
#include <string>

#include "core/engine/Engine.h"

namespace zf {
class MainMenu;
}

namespace zf::bot {

class Controls;

class LobbyPilot {
 public:
  explicit LobbyPilot(Engine& engine) : m_engine(engine) {}

  void update(MainMenu& menu, Controls& controls);
  void reset();

  static constexpr float kLook = 0.6f;  // seconds a screen shows before the tap
  static constexpr float kRetry = 2;    // seconds before tapping the same button again

 private:
  Engine& m_engine;
  std::string m_showing;  // the button on top, since m_since
  float m_since = 0;
  float m_tapped = -1;  // when m_showing was last tapped
};

}  // namespace zf::bot
