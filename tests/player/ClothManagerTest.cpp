/*
 * Drives the wardrobe setters with item indices and reads the result from which scene objects end
 * up active. The fixture fills the lists with new objects that start out active, so a 0 in a
 * result means a call switched that entry off. Setters take the stored item number minus one,
 * which makes -1 the index for nothing worn.
 */
#include <gtest/gtest.h>

#include "player/ClothManager.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

class ClothManagerTest : public test::TestWorld {
 protected:
  ClothManager& cloth = world.createObject("Character").addComponent<ClothManager>();
  std::vector<Ref<SceneObject>> list(const std::string& prefix, int n) {
    std::vector<Ref<SceneObject>> out;
    for (int i = 0; i < n; ++i)
      out.emplace_back(&world.createObject(prefix + std::to_string(i)));
    return out;
  }
  void SetUp() override {
    cloth.Jackets = list("jacket", 3);
    cloth.Head = list("head", 3);
    cloth.HatsHelmet = list("hat", 6);
    cloth.Bags = list("bag", 2);
    cloth.M_Body = &world.createObject("body");
    cloth.M_Head = &world.createObject("defaultHead");
  }
  // One digit per entry in list order, 1 for active: "010" means that just the second of three is
  // on.
  static std::string shown(const std::vector<Ref<SceneObject>>& l) {
    std::string s;
    for (const auto& o : l)
      s += o->activeSelf() ? '1' : '0';
    return s;
  }
};

TEST_F(ClothManagerTest, StoredItemNumbersMinusOne) {
  // stored jacket 1 shows entry 0; stored 0 (-1) shows none and the default body
  cloth.SetJackets(1 - 1);
  EXPECT_EQ(shown(cloth.Jackets), "100");
  EXPECT_FALSE(cloth.M_Body->activeSelf());
  cloth.SetJackets(-1);
  EXPECT_EQ(shown(cloth.Jackets), "000");
  EXPECT_TRUE(cloth.M_Body->activeSelf());
  // An index past the three entries ends like -1: no jacket, and the default body is back.
  cloth.SetJackets(7);
  EXPECT_EQ(shown(cloth.Jackets), "000");
  EXPECT_TRUE(cloth.M_Body->activeSelf());
}

TEST_F(ClothManagerTest, HeadEntryZeroIsNeverSwitched) {
  for (int stored : {0, 1}) {
    cloth.SetHead(stored - 1);
    EXPECT_TRUE(cloth.M_Head->activeSelf()) << stored;
    EXPECT_EQ(shown(cloth.Head), "100") << stored;  // entry 0 untouched (it was active)
  }
  cloth.SetHead(2);
  EXPECT_FALSE(cloth.M_Head->activeSelf());
  EXPECT_EQ(shown(cloth.Head), "101");
}

TEST_F(ClothManagerTest, HelmetThenRemoveRestoresTheLastHairStyle) {
  cloth.SetHatsHelment(1);
  cloth.RemoveHelmet();
  EXPECT_EQ(shown(cloth.HatsHelmet), "000100");  // OldHair starts at 3
  // Index 5 is kept in OldHair and index 0 is not, so removing the helmet brings back 5 although 0
  // was set last.
  cloth.SetHatsHelment(5);
  cloth.SetHatsHelment(0);
  EXPECT_EQ(cloth.OldHair, 5);
  cloth.RemoveHelmet();
  EXPECT_EQ(shown(cloth.HatsHelmet), "000001");
  cloth.SetHatsHelment(-1);
  EXPECT_EQ(shown(cloth.HatsHelmet), "000000");
  cloth.SetBag(1);
  EXPECT_EQ(shown(cloth.Bags), "01");
}

}  // namespace
}  // namespace zf
