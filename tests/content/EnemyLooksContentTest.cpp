// Each level's enemies are dressed as the wardrobe dresses a character, one item a slot, and
// carry a gun model in hand; no two of a level look alike.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ContentLevel.h"
#include "player/ClothManager.h"

namespace zf {
namespace {

class EnemyLooksContentTest : public ::testing::TestWithParam<int> {
 protected:
  test::ContentLevel level{{}};
};

// The names of the list's shown items; the slot's own body part is shown exactly when none is.
std::string slot(const std::vector<Ref<SceneObject>>& items, const Ref<SceneObject>& bare,
                 const std::string& enemy, std::size_t from = 0) {
  std::string shown;
  int count = 0;
  for (std::size_t i = from; i < items.size(); ++i)
    if (items[i] && items[i]->activeSelf()) {
      shown += items[i]->name;
      ++count;
    }
  EXPECT_LE(count, 1) << enemy << " wears " << shown;
  if (bare) {
    EXPECT_EQ(bare->activeSelf(), count == 0) << enemy << ": " << bare->name;
  }
  return shown.empty() ? "-" : shown;
}

TEST_P(EnemyLooksContentTest, EveryEnemyWearsOneItemASlotAndNoTwoLookAlike) {
  ASSERT_EQ(level.load(GetParam()), "");
  SceneObject* enemies = level.world.find("/Enemies");
  ASSERT_NE(enemies, nullptr);
  std::set<std::string> looks;
  for (Transform* t : enemies->transform().children()) {
    const std::string& name = t->object().name;
    const ClothManager* cloth = t->object().getComponent<ClothManager>();
    ASSERT_NE(cloth, nullptr) << name;
    std::string look = slot(cloth->Jackets, cloth->M_Body, name) + " " +
                       slot(cloth->Head, cloth->M_Head, name, 1) + " " +
                       slot(cloth->HatsHelmet, {}, name) + " " + slot(cloth->Bags, {}, name) + " " +
                       slot(cloth->Pants, cloth->M_Lags, name) + " " +
                       slot(cloth->Shoes, cloth->M_Foot, name);

    // One gun model shows in the hand.
    Transform* gun =
        t->find("Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand/EnemyRifle");
    ASSERT_NE(gun, nullptr) << name;
    std::string models;
    int shown = 0;
    for (Transform* part : gun->children())
      if (part->object().name.rfind("Model", 0) == 0 && part->object().activeSelf()) {
        models += part->object().name;
        ++shown;
        EXPECT_FALSE(part->children().empty()) << name << ": " << part->object().name;
      }
    EXPECT_EQ(shown, 1) << name << " holds " << models;
    look += " " + models;
    EXPECT_TRUE(looks.insert(look).second) << name << " looks like another: " << look;
  }
  EXPECT_FALSE(looks.empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, EnemyLooksContentTest, ::testing::Range(1, 11),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

}  // namespace
}  // namespace zf
