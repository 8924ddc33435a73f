/*
 * Checks which camera the renderer reports as the main one, and that a Camera's conversions
 * between world, viewport and screen agree with each other, with its transform and with its
 * matrices. The tests place cameras through the fixture's camera() helper, then convert points
 * whose place on screen follows from the pose. Screen points are pixels from the bottom-left
 * corner with the depth in z, and viewport points run from 0 to 1 across the screen. The centre
 * expected at (640, 360) relies on a 1280 by 720 screen, unless a test sets its own size.
 */
#include <gtest/gtest.h>

#include "RenderTestWorld.h"
#include "core/math/Math.h"
#include "core/render/Camera.h"

namespace zf {
namespace {

// Compares each axis on its own. The default tolerance suits positions and pixels; unit directions
// are passed a tighter one.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public test::RenderTestWorld {
 protected:
  Camera& camera(const char* name, const char* tag = "MainCamera", Vec3 at = {0, 0, 0},
                 Vec3 euler = {0, 0, 0}) {
    auto& o = world.createObject(name);
    o.tag = tag;
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    return o.addComponent<Camera>();
  }
};

TEST_F(CameraTest, MainCameraIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(engine.render().mainCamera(), nullptr);
  camera("Minimap", "Untagged");
  // Neither half is enough alone: the minimap has a camera without the tag, and this object has
  // the tag without a camera.
  world.createObject("Tagged but no camera").tag = "MainCamera";
  EXPECT_EQ(engine.render().mainCamera(), nullptr);

  // Enabled second, but first in the scene: it wins once enabled.
  Camera& first = camera("First");
  first.setEnabled(false);
  Camera& second = camera("Second");
  EXPECT_EQ(engine.render().mainCamera(), &second);
  first.setEnabled(true);
  EXPECT_EQ(engine.render().mainCamera(), &first);

  first.object().setActive(false);
  EXPECT_EQ(engine.render().mainCamera(), &second);
  // No frame runs between this line and the query, so a changed tag must count at once.
  second.object().tag = "Untagged";
  EXPECT_EQ(engine.render().mainCamera(), nullptr);

  // Switched on again so that it would be the main camera if it lived: the null below can then
  // come only from its destruction.
  first.object().setActive(true);
  world.destroy(first.object());
  frame();
  EXPECT_EQ(engine.render().mainCamera(), nullptr);
}

struct Placement {
  Vec3 position, euler;
};
// Angles are in degrees around x, y and z. The set goes from no turn at all to a turn around all
// three axes and a steep pitch with a yaw beyond 180.
const Placement kPlacements[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{1, 2, 3}, {0, 90, 0}},
    {{-5, 10, 2}, {30, -45, 10}},
    {{100, 0, -50}, {-80, 200, 0}},
};

TEST_F(CameraTest, APointStraightAheadLandsAtTheScreenCentre) {
  for (const auto& p : kPlacements) {
    SCOPED_TRACE(testing::Message() << "euler " << p.euler.x << " " << p.euler.y);
    Camera& c = camera("Camera", "MainCamera", p.position, p.euler);
    // The depth that comes back is the distance along the view in world units, so 25 ahead must
    // give z = 25 on screen and in the viewport alike.
    const Vec3 ahead = p.position + c.transform().forward() * 25.0f;
    expectNear(c.worldToScreenPoint(ahead), {640, 360, 25});
    expectNear(c.worldToViewportPoint(ahead), {0.5f, 0.5f, 25});
    // Removes this placement's camera and runs a frame before the next one is made, so cameras do
    // not pile up in the world.
    world.destroy(c.object());
    frame();
  }
}

TEST_F(CameraTest, TheCentreRayPointsForwardFromTheNearPlane) {
  for (const auto& p : kPlacements) {
    SCOPED_TRACE(testing::Message() << "euler " << p.euler.x << " " << p.euler.y);
    Camera& c = camera("Camera", "MainCamera", p.position, p.euler);
    c.nearClipPlane = 0.5f;
    const Ray r = c.screenPointToRay({640, 360, 0});
    expectNear(r.direction, c.transform().forward(), 1e-5f);
    expectNear(r.origin, p.position + c.transform().forward() * 0.5f);
    world.destroy(c.object());
    frame();
  }
}

TEST_F(CameraTest, ScreenAxesFollowTheCameraAndTheScreenSize) {
  engine.render().setScreenSize(1000, 500);
  Camera& c = camera("Camera", "MainCamera", {0, 0, -10}, {0, 90, 0});  // looking along +X
  // The field of view is the vertical angle. 10 ahead, half the view's height is 10 * tan(45) =
  // 10, and with an aspect of 1000 / 500 = 2 half its width is 20.
  c.fieldOfView = 90;
  EXPECT_FLOAT_EQ(c.aspect(), 2);
  const Vec3 ahead{10, 0, -10};
  // Right of the view is to the right on screen; up is up (from the bottom-left corner).
  EXPECT_GT(c.worldToScreenPoint(ahead + c.transform().right()).x, 500);
  EXPECT_GT(c.worldToScreenPoint(ahead + vec3::up).y, 250);
  // At 90 degrees, the top edge is as far up as the point is ahead; the side edge twice that.
  expectNear(c.worldToScreenPoint(ahead + vec3::up * 10.0f), {500, 500, 10});
  expectNear(c.worldToScreenPoint(ahead - c.transform().right() * 20.0f), {0, 250, 10});
  // Behind the camera the depth turns negative.
  EXPECT_LT(c.worldToScreenPoint({-20, 0, -10}).z, 0);
}

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
  Camera& c = camera("Camera", "MainCamera", {3, 4, 5}, {20, 130, 0});
  for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{10, -3, 2}, Vec3{-4, 8, 30}}) {
    const Vec3 screen = c.worldToScreenPoint(p);
    // Skips points behind the camera. (-4, 8, 30) is one: it lies (-7, 4, 25) from a camera whose
    // yaw of 130 turns its view away from +Z.
    if (screen.z <= 0) continue;
    expectNear(c.screenToWorldPoint(screen), p);
    expectNear(c.viewportToWorldPoint(c.worldToViewportPoint(p)), p);
    // The ray through that pixel passes through the point.
    const Ray r = c.screenPointToRay(screen);
    // Measured from the ray's own origin, which sits on the near plane and not at the camera's
    // position.
    const Vec3 toPoint = math::normalized(p - r.origin);
    expectNear(toPoint, r.direction, 1e-4f);
  }
}

TEST_F(CameraTest, TheProjectionAgreesWithScreenPoints) {
  Camera& c = camera("Camera", "MainCamera", {1, 2, 3}, {10, 40, 0});
  c.nearClipPlane = 0.5f;
  c.farClipPlane = 200;
  // Applied from right to left: world to camera first, then the projection.
  const Mat4 m = c.projectionMatrix() * c.worldToCameraMatrix();
  const auto ndc = [&](Vec3 p) {
    const Vec4 clip = m * Vec4(p, 1);
    return Vec3(clip) / clip.w;
  };
  const Vec3 p{8, 5, 20};
  const Vec3 v = c.worldToViewportPoint(p);
  const Vec3 n = ndc(p);
  // Normalized coordinates run from -1 to 1 and the viewport from 0 to 1, so -1 maps to 0, 0 to
  // 0.5 and 1 to 1.
  EXPECT_NEAR((n.x + 1) / 2, v.x, 1e-4f);
  EXPECT_NEAR((n.y + 1) / 2, v.y, 1e-4f);
  const Vec3 f = c.transform().forward();
  // Depth follows the OpenGL range: a point on the near plane, 0.5 ahead, lands at -1, and one on
  // the far plane, 200 ahead, at 1.
  EXPECT_NEAR(ndc(c.transform().position() + f * 0.5f).z, -1, 1e-4f);
  EXPECT_NEAR(ndc(c.transform().position() + f * 200.0f).z, 1, 1e-4f);
}

}  // namespace
}  // namespace zf
