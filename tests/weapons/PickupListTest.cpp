// The pick-up list and the loot kinds: buttons coming and going with the player's reach (in the
// order items came into reach, exactly at the reach keeping their state), the panel shown and
// hidden, what taking a helmet, a bag, an ammunition box or an aid kit gives, the ground fall,
// and the weapons' buttons while healing and after a drop.
#include <gtest/gtest.h>

#include "core/ui/Button.h"
#include "core/ui/Image.h"
#include "core/ui/Text.h"
#include "loot/AidKit.h"
#include "loot/PickableAmmo.h"
#include "loot/PickableItem.h"
#include "player/ClothManager.h"
#include "support/game/ArsenalWorld.h"

namespace zf::test {
namespace {

class PickupListTest : public ArsenalWorld {
 protected:
  ClothManager* cloth = nullptr;
  std::vector<SceneObject*> hats, bags;

  void SetUp() override {
    spawn();
    world.hold();
    cloth = &rig.object->addComponent<ClothManager>();
    for (int i = 0; i < 3; ++i) {
      hats.push_back(&world.createObject("Hat" + std::to_string(i), &rig.object->transform()));
      bags.push_back(&world.createObject("Bag" + std::to_string(i), &rig.object->transform()));
      cloth->HatsHelmet.emplace_back(hats.back());
      cloth->Bags.emplace_back(bags.back());
    }
    world.release();
    step();
  }

  // A loot object of kind T lying on the ground at `at`, knowing the list.
  template <class T>
  T& loot(const std::string& name, Vec3 at) {
    world.hold();
    SceneObject& o = world.createObject(name);
    o.transform().setPosition(at);
    T& item = o.addComponent<T>();
    item.PickViewRoot = pickList;
    item.ButtomSample = buttonSample;
    item.icon = "icon" + name;
    item.grabSound = Asset<AudioClip>("weaponPick", engine.assets());
    world.release();
    return item;
  }

  // The list's entries (active, not destroyed), in list order.
  std::vector<SceneObject*> buttons() const {
    std::vector<SceneObject*> out;
    for (Transform* t : pickContent->transform().children())
      if (t->object().activeSelf() && !t->object().destroyed()) out.push_back(&t->object());
    return out;
  }

  void movePlayer(Vec3 to) {
    rig.body->setIsKinematic(true);  // stays where it is put
    rig.object->transform().setPosition(to);
  }

  static void tap(SceneObject* b) { ASSERT_TRUE(b->getComponent<Button>()->click()); }
};

TEST_F(PickupListTest, ItemsInReachGetButtonsInTheOrderTheyCameAndTakingOneLeavesTheOthers) {
  movePlayer({-10, 0, 0});
  AidKit& kit = loot<AidKit>("AidKit", {1, 0, 0});
  PickableAmmo& box = loot<PickableAmmo>("Ammo", {0, 0, 1.5f});
  step(2);
  EXPECT_TRUE(buttons().empty());
  EXPECT_FALSE(pickList->activeSelf());
  movePlayer({0, 0, 3});  // the box comes first, then the kit
  step(2);
  movePlayer({0, 0, 0});
  step(2);
  auto list = buttons();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], box.button.get());
  EXPECT_EQ(list[1], kit.button.get());
  EXPECT_TRUE(pickList->activeSelf());
  EXPECT_EQ(list[0]->getComponent<Image>()->sprite, "iconAmmo");
  EXPECT_EQ(list[1]->getComponent<Image>()->sprite, "iconAidKit");
  EXPECT_EQ(list[0]->getComponentInChildren<Text>()->text, "Ammo");  // the item's name
  EXPECT_TRUE(box.show && kit.show);

  Ref<AidKit> kitRef(kit);
  tap(list[1]);  // the kit
  EXPECT_EQ(health->Aidkits, 1);
  step();
  EXPECT_FALSE(kitRef);  // destroyed with its button
  ASSERT_EQ(buttons().size(), 1u);
  EXPECT_EQ(buttons()[0], box.button.get());
  EXPECT_TRUE(pickList->activeSelf());
}

TEST_F(PickupListTest, TheLastButtonLeavingHidesThePanel) {
  PickableAmmo& near = loot<PickableAmmo>("Near", {1, 0, 0});
  PickableAmmo& far = loot<PickableAmmo>("Far", {0, 0, 1.8f});
  step(2);
  ASSERT_EQ(buttons().size(), 2u);
  movePlayer({0, 0, -1});  // 2.8 from the far box, 1.4 from the near one
  step(2);
  EXPECT_FALSE(far.show);
  ASSERT_EQ(buttons().size(), 1u);
  EXPECT_TRUE(pickList->activeSelf());
  movePlayer({0, 0, -5});
  step(2);
  EXPECT_FALSE(near.show);
  EXPECT_TRUE(buttons().empty());
  EXPECT_FALSE(pickList->activeSelf());
  movePlayer({0, 0, 0});  // and back: listed again, panel shown again
  step(2);
  EXPECT_EQ(buttons().size(), 2u);
  EXPECT_TRUE(pickList->activeSelf());
  movePlayer({0, 0, -8});  // both leave in one frame
  step();
  EXPECT_FALSE(pickList->activeSelf());
}

TEST_F(PickupListTest, AnItemExactlyAtTheReachKeepsItsState) {
  movePlayer({0, 0, 0});
  AidKit& unlisted = loot<AidKit>("Unlisted", {2, 0, 0});
  AidKit& listed = loot<AidKit>("Listed", {0, 0, 1});
  step(2);
  ASSERT_TRUE(listed.show);
  listed.transform().setPosition({0, 0, -2});
  step(2);
  ASSERT_FLOAT_EQ(
      math::distance(unlisted.transform().position(), rig.object->transform().position()), 2);
  EXPECT_FALSE(unlisted.show);
  EXPECT_TRUE(listed.show);
  EXPECT_EQ(buttons().size(), 1u);
}

TEST_F(PickupListTest, TakingGivesWhatEachKindGives) {
  // An aid kit while 4 or fewer are carried; with 5 it is used up for nothing.
  for (int carried : {4, 5}) {
    health->Aidkits = carried;
    Ref<AidKit> kit(loot<AidKit>("AidKit", {1, 0, 0}));
    step(2);
    kit->OnClick();
    step();
    EXPECT_EQ(health->Aidkits, 5) << carried;
    EXPECT_FALSE(kit) << carried;
  }
  // A helmet replaces what armour is left and puts on its model, index as it is.
  health->ExtraHelth = 30;
  PickableItem& helmet = loot<PickableItem>("Helmet", {1, 0, 0});
  helmet.ItemID = 1;
  step(2);
  helmet.OnClick();
  EXPECT_FLOAT_EQ(health->ExtraHelth, 100);
  EXPECT_TRUE(hats[1]->activeSelf());
  EXPECT_FALSE(hats[0]->activeSelf());
  // A bag puts on its model and leaves the armour alone.
  PickableItem& bag = loot<PickableItem>("Bag", {1, 0, 0});
  bag.itemT = PickableItem::Bag;
  bag.ItemID = 2;
  bag.itemHealth = 500;
  step(2);
  bag.OnClick();
  EXPECT_TRUE(bags[2]->activeSelf());
  EXPECT_FLOAT_EQ(health->ExtraHelth, 100);
  // Ammunition up to the kind's cap: 20 shotgun rounds over 90 leave 100.
  health->Ammo_12Guage = 90;
  PickableAmmo& shells = loot<PickableAmmo>("Shells", {1, 0, 0});
  shells.bulletType = InteractiveWeapon::Ammo_12Guage;
  step(2);
  shells.OnClick();
  EXPECT_EQ(health->Ammo_12Guage, 100);
  // Each take sounds once where the item lay.
  const auto grabs = audio.playsOf("weaponPick");
  ASSERT_EQ(grabs.size(), 5u);
  EXPECT_NEAR(grabs.back().position.x, 1, 1e-4f);
}

TEST_F(PickupListTest, LootFallsOntoTheGroundAndRestsAtItsHeight) {
  PickableItem& helmet = loot<PickableItem>("Helmet", {5, 4, 5});
  AidKit& kit = loot<AidKit>("Kit", {-5, 4, 5});
  step();
  EXPECT_TRUE(helmet.ground);
  EXPECT_NEAR(helmet.transform().position().y, 0.2f, 1e-4f);
  EXPECT_NEAR(kit.transform().position().y, 0, 1e-4f);
  EXPECT_EQ(helmet.object().layer(), 2);  // rays pass through loot
  // Nothing within 10 below the ray's start: 0.05 a tick, whatever the frame time.
  AidKit& high = loot<AidKit>("High", {5, 30, -5});
  step();
  frame(0.1);
  EXPECT_FALSE(high.ground);
  EXPECT_NEAR(high.transform().position().y, 29.9f, 1e-4f);
}

TEST_F(PickupListTest, AnItemWithoutTheListFindsItByPathAndListsItselfNextTick) {
  world.hold();
  SceneObject& o = world.createObject("Lost");
  o.transform().setPosition({1, 0, 0});
  AidKit& kit = o.addComponent<AidKit>();
  world.release();
  log.clear();
  step();
  EXPECT_TRUE(log.contains("Finding PickViewRoot & ButtomSample"));
  EXPECT_EQ(kit.PickViewRoot.get(), pickList);  // found although the panel is inactive
  EXPECT_EQ(kit.ButtomSample.get(), buttonSample);
  EXPECT_EQ(kit.ItemView.get(), pickContent);
  EXPECT_FALSE(kit.show);  // the finding tick ends there
  step();
  EXPECT_TRUE(kit.show);
  EXPECT_EQ(buttons().size(), 1u);
}

TEST_F(PickupListTest, TheButtonKeepsTheTemplatesScale) {
  buttonSample->transform().setLocalScale({0.5f, 0.5f, 1});
  AidKit& kit = loot<AidKit>("Kit", {1, 0, 0});
  step(2);
  ASSERT_TRUE(kit.button);
  EXPECT_EQ(kit.button->transform().localScale(), Vec3(0.5f, 0.5f, 1));
  EXPECT_EQ(kit.button->transform().parent(), &pickContent->transform());
}

TEST_F(PickupListTest, AWeaponInReachWhileHealingHasADeadButtonUntilItLeavesAndComesBack) {
  movePlayer({0, 0, 0});
  shooter->setEnabled(false);  // as while the healing animation runs
  InteractiveWeapon& rifle = weapon({}, {1.5f, 0.2f, 0});
  step(2);
  ASSERT_TRUE(rifle.button);
  EXPECT_FALSE(rifle.pickable);
  shooter->setEnabled(true);  // healed
  step();
  tap(rifle.button.get());
  EXPECT_EQ(shooter->activeWeapon, 0);
  EXPECT_TRUE(rifle.button);
  movePlayer({6, 0, 0});
  step(2);
  EXPECT_FALSE(rifle.button);
  movePlayer({0, 0, 0});
  step(2);
  ASSERT_TRUE(rifle.button);
  tap(rifle.button.get());
  EXPECT_EQ(shooter->activeWeapon, 2);
  step();
  EXPECT_TRUE(buttons().empty());
  EXPECT_FALSE(pickList->activeSelf());
}

TEST_F(PickupListTest, ADroppedWeaponHasNoButtonUntilThePlayerHasSteppedAway) {
  movePlayer({0, 0, 0});
  InteractiveWeapon& rifle = weapon({}, {1, 0.2f, 0});
  step(2);
  tap(rifle.button.get());
  ASSERT_EQ(shooter->activeWeapon, 2);
  step(2);
  shooter->dropWeapon();
  step(30);
  EXPECT_LT(math::distance(rifle.transform().position(), rig.object->transform().position()), 2);
  EXPECT_FALSE(rifle.button);
  EXPECT_TRUE(buttons().empty());
  movePlayer({-6, 0, 0});
  step(2);
  movePlayer(rifle.transform().position() - Vec3(1, rifle.transform().position().y, 0));
  step(2);
  EXPECT_TRUE(rifle.button);
  EXPECT_TRUE(rifle.pickable);
}

TEST_F(PickupListTest, ADroppedWeaponWalkedAwayFromLeavesAnotherItemsButtonShown) {
  movePlayer({0, 0, 0});
  InteractiveWeapon& rifle = weapon({}, {1, 0.2f, 0});
  step(2);
  tap(rifle.button.get());
  step(2);
  shooter->dropWeapon();
  step(30);
  const Vec3 dropped = rifle.transform().position();
  AidKit& kit = loot<AidKit>("Kit", {dropped.x + 3, 0, dropped.z});
  movePlayer({dropped.x + 1.5f, 0, dropped.z});  // the kit comes into reach
  step(2);
  ASSERT_TRUE(kit.show);
  movePlayer({dropped.x + 2.5f, 0, dropped.z});  // the rifle leaves it
  step(2);
  EXPECT_TRUE(kit.show);
  EXPECT_FALSE(rifle.show);
  EXPECT_TRUE(pickList->activeSelf());
  EXPECT_EQ(buttons().size(), 1u);
}

}  // namespace
}  // namespace zf::test
