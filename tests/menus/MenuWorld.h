#pragma once
// A headless world for the menus: an in-memory preference store, scripted touch input, recorded
// sounds, and a scene manager over a small build list of empty scenes ("Menu", "1".."10", "Home",
// "Startup") written to a temporary folder, so scene changes can be watched.
#include <memory>
#include <string>

#include "core/input/InputSystem.h"
#include "core/scene/Project.h"
#include "core/scene/SceneManager.h"
#include "core/services/MemoryPreferenceStore.h"
#include "core/ui/Slider.h"
#include "core/ui/Text.h"
#include "core/ui/Toggle.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/sim/AndroidHostSim.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace zf::test {

class MenuWorld : public TestWorld {
 protected:
  MemoryPreferenceStore store;
  InputSystem input;
  RecordingAudio audio;
  AndroidHostSim android{world};
  Project project;
  std::unique_ptr<SceneManager> scenes;

  MenuWorld();
  ~MenuWorld() override;

  // The store as a fresh install leaves it after the first-run step.
  void firstRunDefaults();
  // Runs frames until `seconds` of game time have passed.
  void runFor(double seconds) { frames(static_cast<int>(seconds / kDt + 0.5)); }
  std::string activeScene() const { return scenes->activeSceneName(); }
  // How many times the host activity was asked for `method`.
  int hostCalls(const std::string& method) const;

  Slider& slider(const std::string& name, float max = 1, Transform* parent = nullptr);
  Toggle& toggle(const std::string& name, bool on = false, Transform* parent = nullptr);
  Text& text(const std::string& name);
  SceneObject& hidden(const std::string& name);

 private:
  TempDir m_tmp{"zf-menus"};
  std::string m_dir = m_tmp.str();
};

}  // namespace zf::test
