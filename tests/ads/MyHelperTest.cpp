/*
 * Checks that MyHelper::Create gives one component per world, made on a kept object if there is
 * none, with an empty component registered just for these tests.
 */
#include <gtest/gtest.h>

#include "ads/MyHelper.h"
#include "core/object/Reflection.h"
#include "support/TestWorld.h"

namespace zf {

namespace {
class Keeper : public Behaviour {
  ZF_COMPONENT(Keeper, Behaviour)
};
}  // namespace

ZF_REGISTER(Keeper) {}

namespace test {
namespace {

using MyHelperTest = TestWorld;

TEST_F(MyHelperTest, MakesOneKeptObjectNamedAfterTheClassAndFindsItAgain) {
  Keeper* keeper = MyHelper::Create<Keeper>(world);
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->object().name, "Keeper");
  EXPECT_EQ(keeper->object().sceneHandle(), world.keptSceneHandle());
  EXPECT_EQ(MyHelper::Create<Keeper>(world), keeper);  // found again, not made twice
}

// The component is found by its type: its object is called "Placed", not "Keeper".
TEST_F(MyHelperTest, FindsOneTheSceneAlreadyHas) {
  Keeper& placed = world.createObject("Placed").addComponent<Keeper>();
  EXPECT_EQ(MyHelper::Create<Keeper>(world), &placed);
}

}  // namespace
}  // namespace test
}  // namespace zf
