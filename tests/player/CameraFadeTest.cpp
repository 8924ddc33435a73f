// Bodies between the camera and the fight fade: the player's own when the camera comes close, an
// enemy that hides the player or stands in front of the camera; each mesh gets its own alpha back.
#include <gtest/gtest.h>

#include "core/render/MeshRenderer.h"
#include "core/render/RenderSystem.h"
#include "player/CameraFade.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

class DrawingRender : public RenderSystem {
 public:
  bool draws() const override { return true; }
};

Asset<Material> material(const char* name, float alpha, bool transparent) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->color = {0.8f, 0.6f, 0.4f, alpha};
  m->transparent = transparent;
  Asset<Material> a;
  a.name = name;
  a.ptr = m;
  return a;
}

TEST(CameraFadeGeometry, WhatCountsAsCloseAndAsInTheWay) {
  // The player stands at the origin looking along +z; its chest at 0.95.
  const Vec3 feet{0, 0, 0};
  struct Case {
    const char* what;
    Vec3 eye, enemy;
    bool blocks;
  };
  const Case cases[] = {
      {"an enemy on the line, halfway", {0.85f, 1.65f, -3.8f}, {0.4f, 0, -1.9f}, true},
      {"one covering the player's left side", {0.85f, 1.65f, -3.8f}, {0, 0, -1.8f}, true},
      {"one well beside the line", {0.85f, 1.65f, -3.8f}, {2.5f, 0, -1.9f}, false},
      {"one beyond the player", {0.85f, 1.65f, -3.8f}, {-0.3f, 0, 3}, false},
      {"one behind the camera", {0.85f, 1.65f, -3.8f}, {1, 0, -5.5f}, false},
      {"the camera inside one", {0.85f, 1.65f, -3.8f}, {0.85f, 0, -3.8f}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CameraFade::blocksSight(c.eye, feet, c.enemy), c.blocks) << c.what;

  CameraFade fade;
  // Aiming over the shoulder puts the camera about half a metre from the body: fully faded;
  // the match's usual camera, 3.6 m off, leaves it whole; in between it eases.
  EXPECT_NEAR(CameraFade::distanceToBody({0.5f, 1.6f, -0.7f}, feet), 0.56f, 0.01f);
  EXPECT_FLOAT_EQ(fade.nearAlpha(CameraFade::distanceToBody({0.5f, 1.6f, -0.7f}, feet)),
                  fade.faded);
  EXPECT_FLOAT_EQ(fade.nearAlpha(CameraFade::distanceToBody({0.85f, 1.65f, -3.8f}, feet)), 1);
  const float halfway = fade.nearAlpha(0.5f * (fade.fadeFrom + fade.fadeTo));
  EXPECT_NEAR(halfway, 0.5f * (1 + fade.faded), 1e-5f);
  EXPECT_EQ(CameraFade::distanceToBody({0, 1, 0}, feet), 0);  // inside
}

class CameraFadeTest : public test::TestWorld {
 protected:
  DrawingRender drawing;
  Asset<Material> skin = material("skin", 1, false);
  Asset<Material> visor = material("visor", 0.5f, true);
  SceneObject& player = world.createObject("Player");
  SceneObject& enemies = world.createObject("Enemies");
  SceneObject& enemy = world.createObject("Enemy0", &enemies.transform());
  SceneObject& camera = world.createObject("Main Camera");
  MeshRenderer& head = part(player, "Head", skin);
  MeshRenderer& goggles = part(player, "Goggles", visor);
  MeshRenderer& enemyBody = part(enemy, "Body", skin);
  CameraFade& fade = camera.addComponent<CameraFade>();

  MeshRenderer& part(SceneObject& body, const char* name, const Asset<Material>& m) {
    auto& r = world.createObject(name, &body.transform()).addComponent<MeshRenderer>();
    r.mesh.ptr = Mesh::primitive(PrimitiveType::Cylinder);
    r.setMaterial(m);
    return r;
  }

  void SetUp() override {
    engine.setRender(drawing);
    fade.player = &player.transform();
    fade.enemies = &enemies;
    enemy.transform().setPosition({20, 0, 20});
    camera.transform().setPosition({0.85f, 1.65f, -3.8f});
  }
  void TearDown() override { engine.setRender(headless.render); }
  void settle() {
    for (int i = 0; i < 30; ++i)
      frame();
  }
};

TEST_F(CameraFadeTest, ThePlayerFadesWhileTheCameraIsCloseAndGetsItsOwnAlphaBack) {
  settle();
  EXPECT_FALSE(head.hasOwnMaterial());                  // whole: nothing touched
  camera.transform().setPosition({0.5f, 1.6f, -0.7f});  // over the shoulder
  frame();
  EXPECT_GT(head.color().a, fade.faded);  // eased, not at once
  EXPECT_LT(head.color().a, 1);
  settle();
  EXPECT_FLOAT_EQ(head.color().a, fade.faded);
  EXPECT_TRUE(head.drawnMaterial().blends());
  EXPECT_FLOAT_EQ(goggles.color().a, 0.5f * fade.faded);
  EXPECT_FLOAT_EQ(fade.alphaOf(player), fade.faded);
  // Something put on while faded fades with the rest.
  MeshRenderer& cap = part(player, "Cap", skin);
  frame();
  EXPECT_FLOAT_EQ(cap.color().a, fade.faded);
  camera.transform().setPosition({0.85f, 1.65f, -3.8f});
  settle();
  for (MeshRenderer* m : {&head, &cap}) {
    EXPECT_FLOAT_EQ(m->color().a, 1);
    EXPECT_FALSE(m->drawnMaterial().transparent);
  }
  EXPECT_FLOAT_EQ(goggles.color().a, 0.5f);
  EXPECT_TRUE(goggles.drawnMaterial().transparent);
  EXPECT_FLOAT_EQ(fade.alphaOf(player), 1);
  EXPECT_FLOAT_EQ(enemyBody.color().a, 1);  // far away all along
}

TEST_F(CameraFadeTest, AnEnemyInTheWayFadesUntilItStepsAside) {
  enemy.transform().setPosition({0, 0, -1.8f});
  settle();
  EXPECT_FLOAT_EQ(enemyBody.color().a, fade.between);
  EXPECT_FLOAT_EQ(head.color().a, 1);  // the player is not close
  enemy.transform().setPosition({3, 0, -1.8f});
  settle();
  EXPECT_FLOAT_EQ(enemyBody.color().a, 1);
  EXPECT_FALSE(enemyBody.drawnMaterial().transparent);
  // Right in front of the camera, beside the line, it fades as the player's own body does.
  enemy.transform().setPosition({1.6f, 0, -3.5f});
  settle();
  EXPECT_FLOAT_EQ(enemyBody.color().a, fade.faded);
  // Gone while faded: nothing left over.
  world.destroy(enemy);
  settle();
  EXPECT_FLOAT_EQ(fade.alphaOf(player), 1);
}

TEST_F(CameraFadeTest, AWorldThatDoesNotDrawLeavesTheBodiesAlone) {
  engine.setRender(headless.render);
  camera.transform().setPosition({0.5f, 1.6f, -0.7f});
  settle();
  EXPECT_FALSE(head.hasOwnMaterial());
}

}  // namespace
}  // namespace zf
