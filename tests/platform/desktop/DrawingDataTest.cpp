// What the renderer computes before it draws: the drawing order of meshes, the camera-facing
// geometry of particles and tracers, the colour-curve table and the quality levels' effects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "core/math/Math.h"
#include "core/render/ColorCorrectionCurves.h"
#include "core/render/MeshRenderer.h"
#include "core/render/ParticleSystem.h"
#include "platform/desktop/Billboards.h"
#include "platform/desktop/ColorCurveTable.h"
#include "platform/desktop/QualityProfile.h"
#include "platform/desktop/SceneQueue.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

// Checks the data computed ahead of drawing by calling the functions with hand-made input and
// comparing what they return, so no window is opened here. The scene tests fill a fresh world with
// boxes, build a view-projection matrix and pass both to buildSceneQueue, which sorts the
// renderers into opaque, transparent and shadow-casting lists. The billboard tests read raw
// triangle vertices, and the last two tests compare a byte table and a settings struct with values
// worked out independently or listed by hand.
class SceneQueueTest : public test::TestWorld {
 protected:
  MeshRenderer& renderer(const char* name, Vec3 position, float alpha, Vec3 scale = {1, 1, 1}) {
    SceneObject& o = world.createObject(name);
    o.transform().setPosition(position);
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh.ptr = Mesh::primitive(PrimitiveType::Box);
    r.setColor({1, 1, 1, alpha});
    return r;
  }
  // A camera at `eye` looking along +Z (the engine's left-handed space, as Camera makes it).
  static Mat4 viewFrom(Vec3 eye, float yaw = 0) {
    // The view matrix is the inverse of the camera's own placement, rotation first and then
    // translation. With 60 degrees of height at 16:9, the visible half-width at depth 10 is 10 *
    // tan(30) * 16/9, about 10.26.
    const Mat4 view =
        glm::inverse(glm::translate(Mat4(1), eye) * glm::mat4_cast(math::euler(0, yaw, 0)));
    return glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 1000.0f) * view;
  }
};

TEST_F(SceneQueueTest, OpaqueNearToFarWithTheGroundLastThenSeeThroughFromFarToNear) {
  renderer("far", {0, 0, 50}, 1);
  renderer("nearGlass", {0, 0, 2}, 0.5f);
  // Its centre is only 1 unit from the camera, so sorting by distance alone would put it first.
  // Its size is what sends it to the end.
  renderer("ground", {0, -1, 0}, 1, {200, 1, 200});
  renderer("wall", {0, 0, 5}, 1);
  renderer("farGlass", {0, 0, 30}, 0.5f);
  renderer("midGlass", {0, 0, 10}, 0.5f);
  // Enabled but without a mesh, it must land in neither list; the counts of three and three below
  // prove that.
  world.createObject("noMesh").addComponent<MeshRenderer>();
  const SceneQueue q =
      buildSceneQueue(MeshRenderer::allEnabled(world), {0, 0, 0}, viewFrom({0, 0, 0}));
  ASSERT_EQ(q.opaque.size(), 3u);
  EXPECT_NEAR(q.opaque[0].distance, 5, 1e-4f);
  EXPECT_NEAR(q.opaque[1].distance, 50, 1e-4f);
  EXPECT_NEAR(q.opaque[2].distance, 1, 1e-4f) << "the ground is around the camera: drawn last";
  EXPECT_GT(q.opaque[2].radius, 100);
  ASSERT_EQ(q.transparent.size(), 3u);
  EXPECT_NEAR(q.transparent[0].distance, 30, 1e-4f);
  EXPECT_NEAR(q.transparent[1].distance, 10, 1e-4f);
  EXPECT_NEAR(q.transparent[2].distance, 2, 1e-4f);
  EXPECT_TRUE(q.casters.empty()) << "no light view given";
  // Seen from the far end the order turns round.
  const SceneQueue back =
      buildSceneQueue(MeshRenderer::allEnabled(world), {0, 0, 40}, viewFrom({0, 0, 40}, 180));
  // From z = 40 looking back, the glass at z = 2 is now the farthest, 38 away, so it leads the
  // list.
  EXPECT_NEAR(back.transparent[0].distance, 38, 1e-4f);
}

TEST_F(SceneQueueTest, WhatLiesOutsideTheViewIsLeftOutButStillCastsShadowsInTheLightsBox) {
  renderer("ahead", {0, 0, 10}, 1);
  renderer("behind", {0, 0, -10}, 1);
  renderer("farRight", {300, 0, 10}, 1);
  // The box spans x from -13 to -10 and the view reaches about -10.26 at this depth, so a test of
  // the centre alone would drop it.
  renderer("edge", {-11.5f, 0, 10}, 1, {3, 3, 3});  // its centre outside the view, a corner in it
  renderer("glassBehind", {0, 0, -5}, 0.5f);
  // The light looks straight down on a 40 by 40 area around the origin. Its up vector is Z because
  // Y would be parallel to the view direction and leave lookAt without a sideways axis.
  const Mat4 light = glm::orthoRH_NO(-20.0f, 20.0f, -20.0f, 20.0f, -50.0f, 50.0f) *
                     glm::lookAtRH(Vec3(0, 10, 0), Vec3(0, 0, 0), Vec3(0, 0, 1));
  const SceneQueue q =
      buildSceneQueue(MeshRenderer::allEnabled(world), {0, 0, 0}, viewFrom({0, 0, 0}), &light);
  ASSERT_EQ(q.opaque.size(), 2u) << "ahead and the edge";
  EXPECT_TRUE(q.transparent.empty());
  ASSERT_EQ(q.casters.size(), 3u) << "ahead, behind and the edge; not the far one, not glass";
  for (const DrawItem& i : q.casters)
    EXPECT_LT(glm::length(i.centre), 20);
}

TEST_F(SceneQueueTest, WhatIsTooSmallToCoverAPixelWhereItIsIsLeftOut) {
  const float eye = 0.02f;  // a sphere of about 3.5 cm: 1.5 pixels across at 25 m
  renderer("near", {0, 1, 5}, 1, {eye, eye, eye});
  renderer("far", {0, 1, 40}, 1, {eye, eye, eye});
  renderer("bigFar", {0, 1, 40}, 1);
  // The box covers z from -30 to 70, so all three objects lie inside it and only their size can
  // keep them out of the casters.
  const Mat4 light = glm::orthoRH_NO(-50.0f, 50.0f, -50.0f, 50.0f, -50.0f, 50.0f) *
                     glm::lookAtRH(Vec3(0, 10, 20), Vec3(0, 0, 20), Vec3(0, 0, 1));
  // Pixels covered by one unit at distance 1 on a 720-pixel-high view: 360 / 0.577, about 624.
  // Divided by the distance, it gives an object's size on screen.
  const float pixelsPerUnit = 360 / std::tan(glm::radians(30.0f));
  const SceneQueue q = buildSceneQueue(MeshRenderer::allEnabled(world), {0, 1, 0},
                                       viewFrom({0, 1, 0}), &light, pixelsPerUnit);
  ASSERT_EQ(q.opaque.size(), 2u);
  EXPECT_NEAR(q.opaque[0].distance, 5, 1e-3f);
  EXPECT_NEAR(q.opaque[1].distance, 40, 1e-3f);
  EXPECT_GT(q.opaque[1].radius, 0.5f) << "the big one";
  // The small box at 5 units is drawn yet casts nothing, so the limit for casters is stricter than
  // the one for drawing.
  ASSERT_EQ(q.casters.size(), 1u) << "too small to cast a shadow worth its draw";
  EXPECT_GT(q.casters[0].radius, 0.5f);
  EXPECT_EQ(buildSceneQueue(MeshRenderer::allEnabled(world), {0, 1, 0}, viewFrom({0, 1, 0}))
                .opaque.size(),
            3u)
      << "no size limit without pixelsPerUnit";
}

// A triangle faces the way cross(b - a, c - a) points.
Vec3 facing(const BillboardVertex* v) {
  // Needs three consecutive vertices from v on. The result is not normalised, so callers use only
  // the sign of its dot product.
  return glm::cross(v[1].position - v[0].position, v[2].position - v[0].position);
}

TEST(BillboardsTest, ParticlesAreSquaresOfTheirSizeFacingTheCamera) {
  Particle p;
  p.position = {1, 2, 3};
  p.size = 2;
  p.color = {1, 0.5f, 1, 0.5f};
  std::vector<BillboardVertex> v;
  // A camera looking along +Z: right +X, up +Y.
  appendParticleQuads({p}, {0.5f, 1, 1, 1}, {1, 0, 0}, {0, 1, 0}, v);
  ASSERT_EQ(v.size(), 6u);
  for (const auto& vertex : v) {
    // Size is the full edge: with size 2 each corner lies 1 from the centre, at x 0 or 2 and y 1
    // or 3.
    EXPECT_NEAR(std::abs(vertex.position.x - 1), 1, 1e-6f);
    EXPECT_NEAR(std::abs(vertex.position.y - 2), 1, 1e-6f);
    EXPECT_EQ(vertex.position.z, 3);
    // Particle colour times tint, channel by channel: red 1 * 0.5, green 0.5 * 1.
    EXPECT_EQ(vertex.color, (Color{0.5f, 0.5f, 1, 0.5f}));
  }
  EXPECT_LT(glm::dot(facing(&v[0]), Vec3(0, 0, 1)), 0);  // toward the camera, behind it
  // Both triangles need the same winding, or half of the square would face away.
  EXPECT_LT(glm::dot(facing(&v[3]), Vec3(0, 0, 1)), 0);
}

TEST(BillboardsTest, TracerStripsAreTheirWidthAndTurnTowardTheCamera) {
  std::vector<BillboardVertex> v;
  const Vec3 camera{0, 10, 5};
  appendLineStrip({{0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {10, 0, 10}}, 0.2f, {1, 0, 0, 1}, camera, v);
  ASSERT_EQ(v.size(), 12u);  // the zero-length middle segment is left out
  for (int q = 0; q < 2; ++q) {
    const BillboardVertex* quad = &v[6 * q];
    // Vertices 0 and 2 are taken as opposite corners, so their midpoint is the middle of the quad.
    const Vec3 centre = (quad[0].position + quad[2].position) * 0.5f;
    EXPECT_GT(glm::dot(facing(quad), camera - centre), 0) << q;
    EXPECT_GT(glm::dot(facing(quad + 3), camera - centre), 0) << q;
  }
  // The first segment runs along Z seen from above: its width lies along X.
  float minX = 1e9f, maxX = -1e9f;
  // The first six vertices belong to the first segment. The camera's x is 0 like the segment's, so
  // the sideways direction is purely X and the strip runs from -0.1 to 0.1.
  for (int i = 0; i < 6; ++i) {
    minX = std::min(minX, v[i].position.x);
    maxX = std::max(maxX, v[i].position.x);
  }
  EXPECT_NEAR(maxX - minX, 0.2f, 1e-3f);
  // appendLineStrip adds to what the vector holds, so the old vertices must go before the check
  // for emptiness.
  v.clear();
  // The line of sight runs along the segment, which leaves no sideways direction to widen it in.
  appendLineStrip({{0, 0, 0}, {0, 5, 0}}, 0.2f, {}, {0, 20, 0}, v);  // seen end-on
  EXPECT_TRUE(v.empty());
}

TEST(ColorCurveTableTest, TheTableHoldsEachChannelsCurve) {
  ColorCorrectionCurves identity;
  const CurveTable same = curveTable(identity);
  for (int i : {0, 1, 64, 128, 200, 255}) {
    EXPECT_EQ(same[4 * i], i);
    EXPECT_EQ(same[4 * i + 1], i);
    EXPECT_EQ(same[4 * i + 2], i);
    // Entries are four bytes each, red, green, blue and a constant 255.
    EXPECT_EQ(same[4 * i + 3], 255);
  }
  ColorCorrectionCurves cc;
  cc.setRedPoints({{0, 1}, {1, 0}});                 // inverted
  cc.setBluePoints({{0, 0}, {0.5f, 0.8f}, {1, 1}});  // lifted
  const CurveTable t = curveTable(cc);
  for (int i = 0; i < kCurveTableSize; ++i) {
    const float v = i / 255.0f;
    // A grey input sends the same value through all three curves, so one call yields the expected
    // value of each channel.
    const Color want =
        applyColorCorrection({v, v, v, 1}, cc.redChannel, cc.greenChannel, cc.blueChannel, 1);
    // Rounding to the nearest byte may be off by half a step of 1/255; the rest is float slack.
    ASSERT_NEAR(t[4 * i] / 255.0f, want.r, 0.5f / 255 + 1e-6f) << i;
    ASSERT_NEAR(t[4 * i + 1] / 255.0f, want.g, 0.5f / 255 + 1e-6f) << i;
    ASSERT_NEAR(t[4 * i + 2] / 255.0f, want.b, 0.5f / 255 + 1e-6f) << i;
  }
  EXPECT_EQ(t[0], 255);
  EXPECT_EQ(t[4 * 255], 0);
}

TEST(QualityProfileTest, TheLowestLevelHalvesTheResolutionAndOnlyTheHighestCastsShadows) {
  struct Case {
    int level, count;
    float scale;
    bool shadows;
  };
  // With a single level, 0 of 1 is both lowest and highest, and the highest wins: full resolution
  // with shadows.
  const Case cases[] = {{0, 3, 0.5f, false}, {1, 3, 1, false}, {2, 3, 1, true},
                        {0, 1, 1, true},     {1, 5, 1, false}, {4, 5, 1, true}};
  for (const Case& c : cases) {
    const QualityProfile p = qualityProfile(c.level, c.count);
    EXPECT_EQ(p.resolutionScale, c.scale) << c.level << "/" << c.count;
    EXPECT_EQ(p.shadows, c.shadows) << c.level << "/" << c.count;
    // The map size must be positive exactly when shadows are on, so both directions are checked at
    // once.
    EXPECT_EQ(p.shadowMapSize > 0, c.shadows) << c.level << "/" << c.count;
  }
}

}  // namespace
}  // namespace zf
