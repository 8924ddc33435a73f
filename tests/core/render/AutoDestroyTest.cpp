#include <gtest/gtest.h>

#include "core/render/AutoDestroy.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

class AutoDestroyTest : public test::TestWorld {
 protected:
  // An effect of `lifetime`, switched on or left off as a template is.
  Ref<SceneObject> effect(float lifetime, bool active = true) {
    world.hold();
    auto& o = world.createObject("sparks");
    o.setActive(active);
    o.addComponent<AutoDestroy>().lifetime = lifetime;
    world.release();
    return o;
  }
  void run(double seconds) { frames(static_cast<int>(std::lround(seconds / kDt))); }
};

TEST_F(AutoDestroyTest, FreesItsObjectAfterItsLifetimeButNotBefore) {
  auto sparks = effect(0.5f);
  run(0.45);
  EXPECT_TRUE(sparks);
  run(0.1);
  EXPECT_FALSE(sparks);
}

TEST_F(AutoDestroyTest, CountsGameTimeSoThePauseHoldsIt) {
  auto sparks = effect(0.5f);
  run(0.25);
  world.clock().setTimeScale(0);
  run(5);
  EXPECT_TRUE(sparks);
  world.clock().setTimeScale(1);
  run(0.3);
  EXPECT_FALSE(sparks);
}

TEST_F(AutoDestroyTest, AnInactiveTemplateStaysAndACloneCountsFromItsSwitchOn) {
  auto templ = effect(0.5f, false);
  run(2);
  EXPECT_TRUE(templ);
  templ->setActive(true);  // as a clone switched on
  run(0.45);
  EXPECT_TRUE(templ);
  // Switching it off and on again does not restart the count.
  templ->setActive(false);
  templ->setActive(true);
  run(0.1);
  EXPECT_FALSE(templ);
}

}  // namespace
}  // namespace zf
