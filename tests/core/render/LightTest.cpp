/*
 * Checks that the sun is the first light in the scene that is enabled and on an active object, and
 * that there is none when no such light is left.
 */
#include <gtest/gtest.h>

#include "core/render/Light.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

class LightTest : public test::TestWorld {};

TEST_F(LightTest, TheSunIsTheFirstEnabledLight) {
  EXPECT_EQ(Light::sun(world), nullptr);
  auto& a = world.createObject("A").addComponent<Light>();
  auto& b = world.createObject("B").addComponent<Light>();
  b.transform().setEulerAngles({90, 0, 0});
  EXPECT_EQ(Light::sun(world), &a);
  a.setEnabled(false);
  EXPECT_EQ(Light::sun(world), &b);
  EXPECT_NEAR(b.direction().y, -1.0f, 1e-5f);  // pitched 90 degrees: straight down
  b.object().setActive(false);
  EXPECT_EQ(Light::sun(world), nullptr);
}

}  // namespace
}  // namespace zf
