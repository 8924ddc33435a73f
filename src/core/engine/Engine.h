#pragma once
// The engine services: the one surface game code reaches the engine through, besides the object
// model and math. Game code gets it from any component (`engine()`) or from the world
// (`world().engine()`), and includes this header, the object model, math and other game
// components' headers; nothing else of the engine's inside.
//
//   engine().physics().raycast(origin, dir, hit, maxDist, mask)
//   engine().input().getAxis("Horizontal");      engine().clock().deltaTime();
//   engine().render().mainCamera();              engine().scenes().loadScene(0);
//   engine().prefs().getInt("Coin");             engine().random().range(0, 4);
//   world().createObject("X"); world().destroy(obj); world().find("/Path");
//
// Facilities, and who fills them:
//   physics        casts and gravity over the world's physics server (Bullet in the program;
//                  tests make one when they need it; without one nothing is hit), and the
//                  layer names and collision matrix (named by setProject).
//   navigation     the navigation mesh over the world's navigation server (Detour).
//   scenes         the scene manager (build list, loads at the end of the frame).
//   project        content/project.json of this run, and its on-screen texts: text("key")
//                  is a row of content/texts.json in the stored "Language".
//   prefs          the preference store (SQLite file in the program; in memory otherwise).
//   wallClock      the device's date, time and zone (the system's, or --now / --tz).
//   assets         named content assets, made on first use from the content folder (the
//                  project's root once setProject is called; "content" until then).
//   audio          the sound backend (desktop device, or the recorder of headless runs).
//   input          the touch controls: buttons and axes by name.
//   web            asynchronous GETs (libcurl in the program, FakeWebBackend in tests).
//   javaBridge     the Android host activity (its simulator on this machine).
//   quickGameHost  the quick-game host SDK (its simulator on this machine).
//   hudNavigation  the HUD layer holding screen markers, when a scene has one enabled.
//   clock          the world's scaled game clock.
//   random         the game's shared seeded random stream (seeded from --seed).
//   render         cameras, the main camera, screen size, quality levels, the GUI draw list,
//                  the particle effects' own random stream.
//
// Filling: servers made on the world (physics, navigation, animation, scene manager, the host
// simulators) join it when constructed and leave when destroyed; the program (src/app) or a test
// fixture (tests/support/HeadlessEngine.h) sets the others with the set*() calls, which also add
// a backend that runs in the frame to the world's systems, in call order; a set*() replaces the
// previous backend (out of the frame too), remove() takes one out. Until filled, every facility
// but `scenes` answers as an absent one would: no hits, buttons up, no sound, web requests fail,
// host calls fail or are ignored, an in-memory preference store, the built-in project.
//
// Storage: the world's backend table (core/object/Backends.h). The engine's own components
// (colliders, agents, audio sources, touch controls...) read their backend there, below this
// header; game code never does. What of theirs belongs to a world and to no one object (the
// enabled lists, the template files read, collider ids) is World::local<T>(). Two engines in one
// process share nothing.
//
// With it come the value types of these facilities (hits, contacts, clips, textures, materials,
// assets, the clock), cloning (instantiate) and the process-wide log (core/log/Log.h).
//
// Lifetimes: the Engine owns the world and the fallbacks. Servers and backends handed to it are
// owned by whoever made them and must be destroyed before the Engine (declare them after it):
// the world is freed last, without callbacks into game code. Main thread only.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "core/audio/AudioBackend.h"
#include "core/audio/AudioClip.h"
#include "core/input/InputSystem.h"
#include "core/log/Log.h"
#include "core/math/Random.h"
#include "core/nav/Navigation.h"
#include "core/object/World.h"
#include "core/physics/Collision.h"
#include "core/physics/Physics.h"
#include "core/render/Material.h"
#include "core/render/Rendering.h"
#include "core/render/Texture.h"
#include "core/scene/Assets.h"
#include "core/scene/Instantiate.h"
#include "core/scene/Project.h"
#include "core/scene/SceneManager.h"
#include "core/services/JavaBridge.h"
#include "core/services/PreferenceStore.h"
#include "core/services/QuickGameHost.h"
#include "core/services/WebBackend.h"
#include "core/services/WebRequest.h"
#include "core/time/Clock.h"
#include "core/time/WallClock.h"

namespace zf {

class HudNavigation;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return *m_world; }

  // --- facilities
  Physics& physics() { return m_physics; }
  Navigation& navigation() { return m_navigation; }
  // Throws std::logic_error when no scene manager was made on the world.
  SceneManager& scenes();
  const Project& project() const;
  // The on-screen text `key` (core/scene/TextTable.h) in the language the preference store holds
  // now, `{i}` filled with values[i].
  std::string text(std::string_view key, std::initializer_list<std::string> values = {});
  // The column of the text table in use: "Language" when the table has it, else 0.
  int language();
  PreferenceStore& prefs();
  WallClock& wallClock();
  AssetLibrary& assets() { return m_assets; }
  AudioBackend& audio();
  InputSystem& input();
  WebBackend& web();
  JavaBridge& javaBridge();
  QuickGameHost& quickGameHost();
  // The first enabled HUD navigation layer of the world, or null: it lives in a scene.
  HudNavigation* hudNavigation() const { return m_world->backends().hudNavigation; }
  Clock& clock() { return m_world->clock(); }
  Rng& random() { return m_random; }
  Rendering& render() { return m_render; }

  // --- filling (see the top of this file)
  void setProject(const Project& project);
  void setWallClock(WallClock& clock);
  void setPrefs(PreferenceStore& store);
  void setInput(InputSystem& input);
  void setAudio(AudioBackend& audio);
  void setWeb(WebBackend& web);
  void setRender(RenderSystem& render);
  void setJavaBridge(JavaBridge& bridge);
  void setQuickGameHost(QuickGameHost& host);
  // Takes a backend out of its slot and out of the frame (the facility answers as an absent
  // one again); for a backend that goes before the engine, and for tests.
  void remove(FrameSystem& backend);

 private:
  struct Fallbacks;
  std::unique_ptr<Fallbacks> m_fallbacks;
  AssetLibrary m_assets;
  Rng m_random;
  std::unique_ptr<World> m_world;  // after the fallbacks: freed before them
  Physics m_physics;
  Navigation m_navigation;
  Rendering m_render;
};

}  // namespace zf
