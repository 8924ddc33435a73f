#include <gtest/gtest.h>

#include "core/render/QualitySettings.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

class QualitySettingsTest : public ::testing::Test {
 protected:
  test::LogCapture log;
  void TearDown() override {
    QualitySettings::setLevels({"Low", "Medium", "High"});
    QualitySettings::setQualityLevel(2);
  }
};

TEST_F(QualitySettingsTest, DefaultsToThreeLevelsAtTheHighest) {
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
  EXPECT_EQ(QualitySettings::getQualityLevel(), 2);
}

TEST_F(QualitySettingsTest, SetLevelIsClampedToTheLevels) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {99, 2}, {-1, 0}};
  for (const auto& [asked, got] : cases) {
    QualitySettings::setQualityLevel(asked);
    EXPECT_EQ(QualitySettings::getQualityLevel(), got) << asked;
  }
}

TEST_F(QualitySettingsTest, NewLevelsClampTheCurrentOneAndAnEmptyListIsRefused) {
  QualitySettings::setQualityLevel(2);
  QualitySettings::setLevels({"Fastest", "Fast"});
  EXPECT_EQ(QualitySettings::levelCount(), 2);
  EXPECT_EQ(QualitySettings::getQualityLevel(), 1);
  QualitySettings::setLevels({});
  EXPECT_EQ(QualitySettings::levelCount(), 2);
  EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
}  // namespace zf
