/*
 * Keeps enabled renderers in their world's EnabledList and settles which material each is drawn
 * with: its own copy, else the shared asset, else a plain default.
 */
#include "core/render/MeshRenderer.h"

#include "core/render/EnabledList.h"

namespace zf {

ZF_REGISTER(MeshRenderer) {
  r.field("mesh", &MeshRenderer::mesh)
      .property("material", &MeshRenderer::material, &MeshRenderer::setMaterial);
}

void MeshRenderer::setMaterial(Asset<Material> material) {
  m_material = std::move(material);
  // A copy left in place would go on hiding the new material.
  m_own.reset();
}

const Material& MeshRenderer::drawnMaterial() const {
  static const Material plain;
  if (m_own) return *m_own;
  return m_material ? *m_material.get() : plain;
}

Material& MeshRenderer::ownMaterial() {
  // Copied on the first call only, so changes made through it don't reach other renderers.
  if (!m_own) m_own = drawnMaterial();
  return *m_own;
}

std::vector<MeshRenderer*> MeshRenderer::allEnabled(const World& world) {
  return EnabledList<MeshRenderer>::in(world).items();
}

void MeshRenderer::onEnable() {
  EnabledList<MeshRenderer>::in(world()).add(this);
}

void MeshRenderer::onDisable() {
  EnabledList<MeshRenderer>::in(world()).remove(this);
}

MeshRenderer::~MeshRenderer() {
  EnabledList<MeshRenderer>::in(world()).remove(this);
}

}  // namespace zf
