/*
 * Answers for the engine's replaceable facilities by looking in the world's backend table at the
 * time of the call and using a fallback owned by the Engine when the slot is empty; a missing
 * scene manager throws instead. The set calls store a caller-owned pointer in the table, and those
 * for backends that run in the frame also add them to the world's systems. Taking such a backend
 * out again undoes both.
 */
#include "core/engine/Engine.h"

#include <stdexcept>
#include <type_traits>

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
    // Detaches the transfer before finishing it, so by the time finish runs it no longer points at
    // a backend. As nothing stays in flight, cancel has nothing to do.
    transfer->backend = nullptr;
    transfer->finish({0, {}, "no web backend"});
  }
  void cancel(WebTransfer&) override {}
};

// Puts `next` in the slot and in the frame, in place of what the slot held.
template <class T>
void replace(World& world, T*& slot, std::type_identity_t<T>& next) {
  // The old backend has to leave the frame before the slot is overwritten, as the slot is the only
  // pointer to it here.
  if (slot && slot != &next) world.removeSystem(slot);
  slot = &next;
  world.addSystem(&next);
}

}  // namespace

// Each Engine has its own set, so state such as the in-memory preferences is not shared between
// engines.
struct Engine::Fallbacks {
  Project project = Project::builtIn();
  MemoryPreferenceStore prefs;
  NoAudio audio;
  InputSystem input;
  NoWeb web;
  NoJavaBridge javaBridge;
  NoQuickGameHost quickGameHost;
  SystemWallClock wallClock;
};

// Members are built in declaration order, so the world exists before the physics, navigation and
// render members that take it. The World constructor receives an engine whose later members are
// not built yet.
Engine::Engine()
    : m_fallbacks(std::make_unique<Fallbacks>()),
      m_world(new World(*this)),
      m_physics(m_world->backends()),
      m_navigation(m_world->backends()),
      m_render(*m_world) {
  m_world->backends().layers = &m_physics.layers();
  m_world->backends().rendering = &m_render;
  m_world->backends().assets = &m_assets;
}

Engine::~Engine() {
  // The table points into m_physics, m_render and m_assets. Left to member order, the world would
  // go after the first two; freeing it here keeps what it points at alive until it is gone.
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

std::string Engine::text(std::string_view key, std::initializer_list<std::string> values) {
  return project().texts.text(key, language(), values);
}

int Engine::language() {
  return project().texts.languageIn(&prefs());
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

void Engine::setProject(const Project& project) {
  // Keeps a pointer, not a copy, so the project must stay alive while it is set.
  m_world->backends().project = &project;
  m_physics.layers().setNames(project.layers);
  // A project made in code (no folder) keeps the root there is.
  if (!project.root.empty() && m_assets.contentRoot() != project.root)
    m_assets.setContentRoot(project.root);
}

void Engine::setPrefs(PreferenceStore& store) {
  m_world->backends().prefs = &store;
}

void Engine::setInput(InputSystem& input) {
  replace(*m_world, m_world->backends().input, input);
}

void Engine::setAudio(AudioBackend& audio) {
  replace(*m_world, m_world->backends().audio, audio);
  audio.bind(m_world.get());
}

void Engine::setWeb(WebBackend& web) {
  replace(*m_world, m_world->backends().web, web);
}

void Engine::setRender(RenderSystem& render) {
  replace(*m_world, m_world->backends().render, render);
  render.bind(m_world.get());
  m_world->setDrawing(render.draws());
}

void Engine::setJavaBridge(JavaBridge& bridge) {
  replace(*m_world, m_world->backends().javaBridge, bridge);
}

void Engine::setQuickGameHost(QuickGameHost& host) {
  replace(*m_world, m_world->backends().quickGameHost, host);
}

void Engine::remove(FrameSystem& backend) {
  Backends& b = m_world->backends();
  auto clear = [&backend](auto*& slot) {
    // Compares as FrameSystem pointers, because the conversion can change the address when a
    // backend has several bases.
    if (slot && static_cast<FrameSystem*>(slot) == &backend) slot = nullptr;
  };
  clear(b.input);
  clear(b.audio);
  clear(b.web);
  // Has to come before the clear below, which nulls the slot compared here.
  if (b.render == &backend) m_world->setDrawing(false);
  clear(b.render);
  clear(b.javaBridge);
  clear(b.quickGameHost);
  m_world->removeSystem(&backend);
}

// --- the world's and the components' way in

Engine& World::engine() const {
  return m_engine;
}

Engine& Component::engine() const {
  return world().engine();
}

}  // namespace zf
