/*
 * Keeps one list of enabled listeners for all worlds, in the order they were enabled, and picks a
 * world's active one by taking its first entry there.
 */
#include "core/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "core/object/World.h"

namespace zf {

ZF_REGISTER(AudioListener) {}

namespace {
std::vector<AudioListener*>& enabledListeners() {
  static std::vector<AudioListener*> list;
  return list;
}
}  // namespace

AudioListener* AudioListener::active(const World& w) {
  for (AudioListener* l : enabledListeners())
    if (&l->world() == &w) return l;
  return nullptr;
}

void AudioListener::onEnable() {
  enabledListeners().push_back(this);
}

void AudioListener::onDisable() {
  std::erase(enabledListeners(), this);
}

AudioListener::~AudioListener() {
  // Leaves no dangling pointer if the listener is freed without onDisable; otherwise it finds
  // nothing to erase.
  std::erase(enabledListeners(), this);
}

}  // namespace zf
