/*
 * These tests check which material a renderer draws with, which renderers the world lists for
 * drawing, and where the points of a line end up. The mesh renderers made by the fixture share one
 * translucent material, so a colour set on one of them must go to a private copy and leave the
 * shared material alone. The lists are asked for again after each change of enabled state, active
 * state or lifetime, since all three decide who is in them.
 */
#include <gtest/gtest.h>

#include "RenderTestWorld.h"
#include "core/render/LineRenderer.h"
#include "core/render/MeshRenderer.h"

namespace zf {
namespace {

class RendererTest : public test::RenderTestWorld {
 protected:
  // The material is built afresh for each test. Its alpha of 0.3 is what makes it blend, as its
  // transparent flag is not touched.
  Asset<Material> zone = [] {
    auto m = std::make_shared<Material>();
    m->name = "ZoneSafe";
    m->color = {0.2f, 0.5f, 1, 0.3f};
    Asset<Material> a;
    a.name = m->name;
    a.ptr = m;
    return a;
  }();

  MeshRenderer& renderer(const char* name) {
    auto& r = world.createObject(name).addComponent<MeshRenderer>();
    r.mesh.ptr = Mesh::primitive(PrimitiveType::Cylinder);
    r.setMaterial(zone);
    return r;
  }
};

TEST_F(RendererTest, AColourSetInCodeTouchesOnlyThatRenderer) {
  auto& current = renderer("CurrentZone");
  auto& next = renderer("NextZone");
  EXPECT_TRUE(current.drawnMaterial().blends());
  current.setColor({1, 0, 0, 0.5f});
  EXPECT_EQ(current.color(), (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(next.color(), zone->color);
  // Had the colour been written through the shared pointer, both this check and the one on the
  // other renderer would fail.
  EXPECT_EQ(zone->color, (Color{0.2f, 0.5f, 1, 0.3f}));
  // The copy keeps the rest of the material.
  EXPECT_EQ(current.drawnMaterial().name, "ZoneSafe");
  // A new material replaces the copy.
  current.setMaterial(zone);
  EXPECT_FALSE(current.hasOwnMaterial());
  EXPECT_EQ(current.color(), zone->color);
}

TEST_F(RendererTest, OnlyEnabledRenderersOnActiveObjectsAreListed) {
  auto& a = renderer("a");
  auto& b = renderer("b");
  auto& c = renderer("c");
  EXPECT_EQ(MeshRenderer::allEnabled(world), (std::vector<MeshRenderer*>{&a, &b, &c}));
  b.setEnabled(false);
  c.object().setActive(false);
  EXPECT_EQ(MeshRenderer::allEnabled(world), (std::vector<MeshRenderer*>{&a}));
  // The object is destroyed only when the frame ends, so a frame has to run before the list is
  // read again.
  world.destroy(a.object());
  frame();
  EXPECT_TRUE(MeshRenderer::allEnabled(world).empty());
  b.setEnabled(true);
  // Only b returns: a has been destroyed, and c still sits on an inactive object although it is
  // itself enabled.
  EXPECT_EQ(MeshRenderer::allEnabled(world), (std::vector<MeshRenderer*>{&b}));
}

TEST_F(RendererTest, MaterialsWithoutAlphaStayOpaqueUnlessMarkedTransparent) {
  Material m;
  EXPECT_FALSE(m.blends());
  m.transparent = true;
  EXPECT_TRUE(m.blends());
  // A renderer with no material draws plain white.
  auto& bare = world.createObject("bare").addComponent<MeshRenderer>();
  EXPECT_EQ(bare.color(), (Color{1, 1, 1, 1}));
}

TEST_F(RendererTest, LinePointsInTheirObjectsSpaceMoveWithIt) {
  auto& o = world.createObject("tracer");
  o.transform().setPosition({1, 2, 3});
  o.transform().setEulerAngles({0, 90, 0});
  auto& line = o.addComponent<LineRenderer>();
  line.positions = {{0, 0, 0}, {0, 0, 10}};
  line.useWorldSpace = false;
  // This local hides the fixture's member of the same name, which is why the last check writes
  // this->world.
  const auto world = line.worldPositions();
  EXPECT_EQ(world[0], Vec3(1, 2, 3));
  // The turn of 90 degrees about y takes local +Z to +X, so (0, 0, 10) becomes (10, 0, 0), and the
  // object's position moves it to (11, 2, 3).
  EXPECT_NEAR(world[1].x, 11, 1e-4f);
  EXPECT_NEAR(world[1].z, 3, 1e-4f);
  line.useWorldSpace = true;
  // In world space the points come back unchanged, whatever the object's transform is.
  EXPECT_EQ(line.worldPositions(), line.positions);
  EXPECT_EQ(LineRenderer::allEnabled(this->world), (std::vector<LineRenderer*>{&line}));
}

}  // namespace
}  // namespace zf
