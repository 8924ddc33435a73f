// The graphics quality levels, kept by the engine's rendering facility.
#include <gtest/gtest.h>

#include "core/engine/Engine.h"
#include "support/LogCapture.h"

namespace zf {
namespace {

class QualitySettingsTest : public ::testing::Test {
 protected:
  // Members are built in this order: the log capture is there before the engine starts and
  // outlasts it, and render can be bound only once engine exists.
  test::LogCapture log;
  Engine engine;
  Rendering& render = engine.render();
};

TEST_F(QualitySettingsTest, DefaultsToThreeLevelsAtTheHighest) {
  EXPECT_EQ(render.qualityLevels(), (std::vector<std::string>{"Low", "Medium", "High"}));
  EXPECT_EQ(render.qualityLevel(), 2);
}

TEST_F(QualitySettingsTest, SetLevelIsClampedToTheLevels) {
  // Pairs of the level asked for and the level expected; with three levels the valid range is 0 to
  // 2.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {99, 2}, {-1, 0}};
  for (const auto& [asked, got] : cases) {
    render.setQualityLevel(asked);
    EXPECT_EQ(render.qualityLevel(), got) << asked;
  }
}

TEST_F(QualitySettingsTest, NewLevelsClampTheCurrentOneAndAnEmptyListIsRefused) {
  render.setQualityLevel(2);
  render.setQualityLevels({"Fastest", "Fast"});
  EXPECT_EQ(render.qualityLevels().size(), 2u);
  // Level 2 does not exist in a list of two, so the last one, 1, is taken.
  EXPECT_EQ(render.qualityLevel(), 1);
  // Refusing the empty list leaves the former levels in place and logs one error.
  render.setQualityLevels({});
  EXPECT_EQ(render.qualityLevels().size(), 2u);
  EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
}  // namespace zf
