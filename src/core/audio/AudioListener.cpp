/*
 * Keeps a per-world list of enabled listeners: enabling appends, disabling and destruction erase,
 * and the front entry is the active one.
 */
#include "core/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "core/object/World.h"

namespace zf {

ZF_REGISTER(AudioListener) {}

namespace {
// A world's enabled listeners, in the order they were enabled.
struct EnabledListeners {
  std::vector<AudioListener*> list;
};
std::vector<AudioListener*>& enabledListeners(const World& world) {
  return world.local<EnabledListeners>().list;
}
}  // namespace

AudioListener* AudioListener::active(const World& w) {
  const auto& all = enabledListeners(w);
  return all.empty() ? nullptr : all.front();
}

void AudioListener::onEnable() {
  enabledListeners(world()).push_back(this);
}

void AudioListener::onDisable() {
  std::erase(enabledListeners(world()), this);
}

AudioListener::~AudioListener() {
  // The list holds raw pointers; if onDisable has already removed this one, the erase finds
  // nothing.
  std::erase(enabledListeners(world()), this);
}

}  // namespace zf
