#pragma once
// The engine services filled with the headless and simulated backends, in one line:
//
//   HeadlessEngine headless;                     // input, render, recorded audio, web, hosts
//   HeadlessEngine headless{{.physics = true}};  // and Bullet physics, the animation step
//   World& world = headless.world();
//
// Touch input (scripted through `input`), the GUI draw list, recorded sounds, a fake web
// backend answering from a table, an in-memory preference store, the Android host and
// quick-game host simulators answering at once. Physics, navigation and animation on request.
// Members are declared after the engine, so they go before its world.
#include <memory>

#include "core/anim/AnimationSystem.h"
#include "core/engine/Engine.h"
#include "core/input/InputSystem.h"
#include "core/render/RenderSystem.h"
#include "core/services/FakeWebBackend.h"
#include "core/services/MemoryPreferenceStore.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "platform/detour/DetourNavServer.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/sim/AndroidHostSim.h"
#include "platform/sim/QuickGameHostSim.h"

namespace zf::test {

struct HeadlessOptions {
  bool physics = false;     // Bullet
  bool navigation = false;  // Detour (default settings)
  bool animation = false;   // the animator step
};

class HeadlessEngine {
 public:
  explicit HeadlessEngine(HeadlessOptions options = {});
  HeadlessEngine(const HeadlessEngine&) = delete;
  HeadlessEngine& operator=(const HeadlessEngine&) = delete;

  Engine engine;
  MemoryPreferenceStore prefs;
  InputSystem input;
  std::unique_ptr<BulletPhysicsServer> physics;
  std::unique_ptr<DetourNavServer> navigation;
  std::unique_ptr<AnimationSystem> animation;
  FakeWebBackend web;
  RenderSystem render;
  RecordingAudio audio;
  std::unique_ptr<AndroidHostSim> android;
  std::unique_ptr<QuickGameHostSim> quickGame;

  World& world() { return engine.world(); }
};

}  // namespace zf::test
