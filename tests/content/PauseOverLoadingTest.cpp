// A pause while a level's loading picture still shows: the pause panel is drawn over the picture
// and its RESUME button takes a tap there; once resumed, the picture hides by itself.
#include <gtest/gtest.h>

#include "ContentLevel.h"
#include "core/ui/Placement.h"
#include "core/ui/UiInput.h"

namespace zf {
namespace {

class PauseOverLoadingTest : public ::testing::TestWithParam<int> {};

TEST_P(PauseOverLoadingTest, ResumeIsReachableOverTheLoadingPicture) {
  test::ContentLevel level({.physics = true});
  ASSERT_EQ(level.load(GetParam()), "");
  World& world = level.world;
  InputSystem& input = level.headless.input;
  UiInput ui(world, &input);
  auto tick = [&](int n) {
    for (int i = 0; i < n; ++i)
      world.tick(1.0 / 60);
  };
  tick(30);
  input.press("Pause");
  tick(3);
  ASSERT_EQ(world.clock().timeScale(), 0);
  SceneObject* picture = world.find("/LoadingCanvas/LoadScreen");
  ASSERT_NE(picture, nullptr) << "the picture still shows";
  SceneObject* resume = world.find("/PauseCanvas/PausePanel/Menu/Resume");
  ASSERT_NE(resume, nullptr);

  const Vec2 at = placementOf(*resume).screenRect().center();
  ASSERT_TRUE(placementOf(*picture).screenRect().contains(at)) << "under the picture's rect";
  ui.pointerDown(at.x, at.y);
  ui.pointerUp(at.x, at.y);
  tick(1);
  EXPECT_EQ(world.clock().timeScale(), 1);
  EXPECT_FALSE(resume->activeInHierarchy());
  tick(90);
  EXPECT_EQ(world.find("/LoadingCanvas/LoadScreen"), nullptr) << "the picture hid itself";
}

INSTANTIATE_TEST_SUITE_P(Levels, PauseOverLoadingTest, ::testing::Range(1, 11),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

}  // namespace
}  // namespace zf
