#include "core/engine/Engine.h"

#include <stdexcept>

#include "core/render/RenderSystem.h"
#include "core/services/MemoryPreferenceStore.h"

namespace zf {

namespace {

class NoAudio final : public AudioBackend {
 public:
  VoiceId startVoice(const VoiceParams&) override { return 0; }
  void stopVoice(VoiceId) override {}
  void setVoicePaused(VoiceId, bool) override {}
  void setVoiceVolume(VoiceId, float) override {}
  void setVoicePosition(VoiceId, Vec3) override {}
  void setVoiceLoop(VoiceId, bool) override {}
  void setListener(Vec3, Quat) override {}
};

class NoWeb final : public WebBackend {
 public:
  void start(std::shared_ptr<WebTransfer> transfer) override {
    transfer->backend = nullptr;
    transfer->finish({0, {}, "no web backend"});
  }
  void cancel(WebTransfer&) override {}
};

}  // namespace

struct Engine::Fallbacks {
  Project project;
  MemoryPreferenceStore prefs;
  NoAudio audio;
  InputSystem input;
  NoWeb web;
  NoJavaBridge javaBridge;
  NoQuickGameHost quickGameHost;
  SystemWallClock wallClock;
};

Engine::Engine()
    : m_fallbacks(std::make_unique<Fallbacks>()),
      m_world(std::make_unique<World>()),
      m_physics(m_world->backends()),
      m_navigation(m_world->backends()),
      m_render(*m_world) {
  m_world->m_engine = this;
}

Engine::~Engine() {
  m_world.reset();
}

SceneManager& Engine::scenes() {
  if (SceneManager* s = m_world->backends().scenes) return *s;
  throw std::logic_error("this engine has no scene manager");
}

const Project& Engine::project() const {
  const Project* p = m_world->backends().project;
  return p ? *p : m_fallbacks->project;
}

PreferenceStore& Engine::prefs() {
  PreferenceStore* p = m_world->backends().prefs;
  return p ? *p : m_fallbacks->prefs;
}

WallClock& Engine::wallClock() {
  WallClock* c = m_world->backends().wallClock;
  return c ? *c : m_fallbacks->wallClock;
}

void Engine::setWallClock(WallClock& clock) {
  m_world->backends().wallClock = &clock;
}

AudioBackend& Engine::audio() {
  AudioBackend* a = m_world->backends().audio;
  return a ? *a : m_fallbacks->audio;
}

InputSystem& Engine::input() {
  InputSystem* i = m_world->backends().input;
  return i ? *i : m_fallbacks->input;
}

WebBackend& Engine::web() {
  WebBackend* w = m_world->backends().web;
  return w ? *w : m_fallbacks->web;
}

JavaBridge& Engine::javaBridge() {
  JavaBridge* j = m_world->backends().javaBridge;
  return j ? *j : m_fallbacks->javaBridge;
}

QuickGameHost& Engine::quickGameHost() {
  QuickGameHost* q = m_world->backends().quickGameHost;
  return q ? *q : m_fallbacks->quickGameHost;
}

HudNavigation* Engine::hudNavigation() const {
  return HudNavigation::current();
}

void Engine::setProject(const Project& project) {
  m_world->backends().project = &project;
}

void Engine::setPrefs(PreferenceStore& store) {
  m_world->backends().prefs = &store;
}

void Engine::setInput(InputSystem& input) {
  m_world->backends().input = &input;
  m_world->addSystem(&input);
}

void Engine::setAudio(AudioBackend& audio) {
  m_world->backends().audio = &audio;
  m_world->addSystem(&audio);
}

void Engine::setWeb(WebBackend& web) {
  m_world->backends().web = &web;
  m_world->addSystem(&web);
}

void Engine::setRender(RenderSystem& render) {
  m_world->backends().render = &render;
  m_world->addSystem(&render);
}

void Engine::setJavaBridge(JavaBridge& bridge) {
  m_world->backends().javaBridge = &bridge;
  m_world->addSystem(&bridge);
}

void Engine::setQuickGameHost(QuickGameHost& host) {
  m_world->backends().quickGameHost = &host;
  m_world->addSystem(&host);
}

// --- the world's and the components' way in

Engine& World::engine() const {
  if (!m_engine) throw std::logic_error("this world belongs to no engine");
  return *m_engine;
}

Engine& Component::engine() const {
  return world().engine();
}

}  // namespace zf
