// The real player of level 1 walking, running, sprinting and crouching for two seconds: one step
// sound for each foot that comes down, the crouched ones quieter, never a burst of them.
#include <gtest/gtest.h>

#include <string>

#include "ContentLevel.h"
#include "player/Footsteps.h"

namespace zf {
namespace {

struct Gait {
  const char* name;
  float vertical;
  bool sprint, crouch;
  int least, most;  // step sounds in two seconds (a burst gave 16 walking)
};

void PrintTo(const Gait& g, std::ostream* os) {
  *os << g.name;
}

class FootstepsContentTest : public ::testing::TestWithParam<Gait> {};

TEST_P(FootstepsContentTest, OneSoundAFootfall) {
  const Gait& g = GetParam();
  test::ContentLevel level({.physics = true, .animation = true});
  ASSERT_EQ(level.load(1), "");
  World& world = level.world;
  InputSystem& input = level.headless.input;
  auto tick = [&](int n) {
    for (int i = 0; i < n; ++i)
      world.tick(1.0 / 60);
  };
  world.find("/Enemies")->setActive(false);
  tick(5);
  auto* steps = world.find("/Player")->getComponentInChildren<Footsteps>();
  ASSERT_NE(steps, nullptr);
  if (g.crouch) input.press("Cover");
  if (g.sprint) input.hold("Sprint");
  input.axis("Vertical", g.vertical);
  tick(60);  // under way
  const std::size_t before = level.headless.audio.plays().size();
  tick(120);
  int sounds = 0;
  float loudest = 0;
  const auto& plays = level.headless.audio.plays();
  for (std::size_t i = before; i < plays.size(); ++i)
    for (const auto& clip : steps->stepClips)
      if (plays[i].clip == clip.name) {
        ++sounds;
        loudest = std::max(loudest, plays[i].volume);
      }
  EXPECT_GE(sounds, g.least);
  EXPECT_LE(sounds, g.most);
  EXPECT_FLOAT_EQ(loudest, g.crouch ? steps->vol * Footsteps::kCrouchedVolume : steps->vol);
}

INSTANTIATE_TEST_SUITE_P(Gaits, FootstepsContentTest,
                         ::testing::Values(Gait{"walk", 0.3f, false, false, 3, 5},
                                           Gait{"run", 1, false, false, 5, 7},
                                           Gait{"sprint", 1, true, false, 5, 8},
                                           Gait{"crouch", 1, false, true, 4, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zf
