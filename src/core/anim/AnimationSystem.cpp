/*
 * Holds the list of animators and drives each through its three phases once a frame. The list and
 * each animator's m_system pointer are kept in step by add() and remove(), so an animator belongs
 * to one system at a time.
 */
#include "core/anim/AnimationSystem.h"

#include <algorithm>

#include "core/anim/Animator.h"
#include "core/object/World.h"

namespace zf {

AnimationSystem::AnimationSystem(World& world) : m_world(world) {
  m_world.addSystem(this);
  m_world.backends().animation = this;
}

AnimationSystem::~AnimationSystem() {
  // Clears the back pointers, or an animator destroyed later would call remove() on a system that
  // is gone.
  for (const Ref<Animator>& a : m_animators)
    if (a) a->m_system = nullptr;
  m_world.removeSystem(this);
  Backends::leave(m_world.backends().animation, this);
}

void AnimationSystem::add(Animator& animator) {
  if (animator.m_system == this) return;
  if (animator.m_system) animator.m_system->remove(animator);
  animator.m_system = this;
  m_animators.emplace_back(animator);
}

void AnimationSystem::remove(Animator& animator) {
  if (animator.m_system != this) return;
  animator.m_system = nullptr;
  std::erase_if(m_animators, [&](const Ref<Animator>& a) { return !a || a.get() == &animator; });
}

void AnimationSystem::animate(float dt) {
  if (!m_scanned) {
    m_scanned = true;
    // Animators that have already joined are found again here; add() ignores them.
    for (Animator* a : m_world.findObjectsOfType<Animator>(true))
      add(*a);
  }
  std::erase_if(m_animators, [](const Ref<Animator>& a) { return !a; });
  // Asked again before each phase, since an event handler may disable or destroy the animator
  // before its IK pass.
  auto running = [](const Ref<Animator>& a) {
    return a && a->isActiveAndEnabled() && !a->destroyed();
  };
  // By index: an event or IK handler may create animators.
  const std::size_t n = m_animators.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (running(m_animators[i])) m_animators[i]->advance(dt);
    if (running(m_animators[i])) m_animators[i]->fireEvents();
    if (running(m_animators[i])) m_animators[i]->runIKPass();
  }
}

}  // namespace zf
