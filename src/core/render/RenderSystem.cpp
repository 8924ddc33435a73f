#include "core/render/RenderSystem.h"

#include "core/object/World.h"
#include "core/render/ParticleSystem.h"

namespace zf {

RenderSystem* RenderSystem::current() {
  return World::exists() ? World::current().findSystem<RenderSystem>() : nullptr;
}

void RenderSystem::beginFrame(float deltaTime) {
  m_gui.clear();
  for (ParticleSystem* p : ParticleSystem::allEnabled())
    p->simulate(deltaTime);
}

}  // namespace zf
