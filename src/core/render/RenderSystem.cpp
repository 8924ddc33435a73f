/*
 * Empties the GUI draw list even when no world is bound, then steps each enabled particle system.
 */
#include "core/render/RenderSystem.h"

#include "core/object/World.h"
#include "core/render/ParticleSystem.h"

namespace zf {

void RenderSystem::beginFrame(float deltaTime) {
  m_gui.clear();
  if (!m_world) return;
  for (ParticleSystem* p : ParticleSystem::allEnabled(*m_world))
    p->simulate(deltaTime);
}

}  // namespace zf
