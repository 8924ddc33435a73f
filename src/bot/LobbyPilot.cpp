#include "bot/LobbyPilot.h"

#include "bot/Controls.h"
#include "core/ui/Button.h"
#include "menus/MainMenu.h"

namespace zf::bot {

namespace {
// The buttons of the lobby's screens, the one on top first.
constexpr const char* kButtons[] = {
    "/Splash/policy/Panel/Agree",
    "/LoginPanel/Panel/LoginButton",
    "/Canvas/Consent/ConsentPanel/Box/Agree",
    "/Canvas/Main/StartButton",
};
// While one of these shows, its button is on top.
constexpr const char* kScreens[] = {"/Splash", "/LoginPanel", "/Canvas/Consent/ConsentPanel",
                                    "/Canvas/Main"};
}  // namespace

void LobbyPilot::reset() {
  m_showing.clear();
  m_tapped = -1;
}

void LobbyPilot::update(MainMenu&, Controls& controls) {
  World& world = m_engine.world();
  const float now = m_engine.clock().unscaledTime();
  std::string top;
  SceneObject* button = nullptr;
  for (std::size_t i = 0; i < std::size(kScreens); ++i) {
    if (!world.find(kScreens[i])) continue;
    // The screen shows; its button may not yet (the privacy panel comes after a while).
    button = world.find(kButtons[i]);
    top = kButtons[i];
    break;
  }
  if (top != m_showing) {
    m_showing = top;
    m_since = now;
    m_tapped = -1;
  }
  if (!button) return;
  const Button* b = button->getComponent<Button>();
  if (!b || !b->isInteractable()) return;
  if (now - m_since < kLook) return;
  if (m_tapped >= 0 && now - m_tapped < kRetry) return;
  controls.tap(*button);
  m_tapped = now;
}

}  // namespace zf::bot
