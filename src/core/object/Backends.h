#pragma once
// The backends a world runs with, as the engine's own components reach them: one slot per
// facility, null when the world has none. This is the storage behind Engine
// (core/engine/Engine.h); game code never reads it, it asks engine() instead.
//
// Servers made on a world (physics, navigation, animation, the scene manager, the host
// simulators) put themselves in their slot when made and take themselves out when destroyed;
// the program fills the others through Engine's setters.
namespace zf {

class PhysicsServer;
class WallClock;
class NavServer;
class AnimationSystem;
class SceneManager;
struct Project;
class PreferenceStore;
class AudioBackend;
class InputSystem;
class RenderSystem;
class WebBackend;
class JavaBridge;
class QuickGameHost;
class HudNavigation;
class Layers;
class Rendering;
class AssetLibrary;

struct Backends {
  PhysicsServer* physics = nullptr;
  WallClock* wallClock = nullptr;
  NavServer* navigation = nullptr;
  AnimationSystem* animation = nullptr;
  SceneManager* scenes = nullptr;
  const Project* project = nullptr;
  PreferenceStore* prefs = nullptr;
  AudioBackend* audio = nullptr;
  InputSystem* input = nullptr;
  RenderSystem* render = nullptr;
  WebBackend* web = nullptr;
  JavaBridge* javaBridge = nullptr;
  QuickGameHost* quickGameHost = nullptr;
  HudNavigation* hudNavigation = nullptr;  // the first enabled layer, kept by the layers
  const Layers* layers = nullptr;          // the engine's layer names and collision matrix
  Rendering* rendering = nullptr;          // the engine's screen size and particle stream
  AssetLibrary* assets = nullptr;          // the engine's content root and made assets

  // Empties `slot` if it still holds `self` (a server going away).
  template <class T, class S>
  static void leave(T*& slot, S* self) {
    if (slot == self) slot = nullptr;
  }
};

}  // namespace zf
