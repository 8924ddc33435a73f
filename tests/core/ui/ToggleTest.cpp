/*
 * Checks toggles alone and in a group that keeps one of them on. Three grouped toggles write their
 * changes into a shared list, whose order and emptiness show who was notified and when. Both
 * ordinary and silent switches go through the group's rule; assigning the group pointer does not
 * apply it, and the first frame then settles what is left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/Image.h"
#include "core/ui/Toggle.h"
#include "core/ui/ToggleGroup.h"
#include "core/ui/UiFixture.h"

namespace zf::test {
namespace {

class ToggleTest : public UiFixture {
 protected:
  SceneObject& groupObject = widget("Quality", {0, 0}, {300, 100});
  ToggleGroup& group = groupObject.addComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;

  // Three toggles in the group, the first on, each reporting its changes.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      SceneObject& o = widget("T" + std::to_string(i), groupObject, {0.5f, 0.5f},
                              {-100.0f + 100 * i, 0}, {80, 80});
      Toggle& t = o.addComponent<Toggle>();
      // A new toggle starts on, so its state is set before it joins the group and before the
      // listener exists. That way the rule does not interfere and the list of changes starts
      // empty.
      t.setIsOnWithoutNotify(i == 0);
      t.group = &group;
      t.onValueChanged.addListener(
          [this, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
      toggles.push_back(&t);
    }
  }
  std::vector<bool> states() const {
    std::vector<bool> s;
    for (Toggle* t : toggles)
      s.push_back(t->isOn());
    return s;
  }
};

TEST_F(ToggleTest, SwitchingOneOnSwitchesTheOthersOffFirst) {
  toggles[2]->setIsOn(true);
  EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
  // The toggle that loses its place reports before the one that takes it.
  EXPECT_EQ(changes, (std::vector<std::string>{"0 off", "2 on"}));
  EXPECT_EQ(group.activeToggles(), (std::vector<Toggle*>{toggles[2]}));
}

TEST_F(ToggleTest, TheOneOnStaysOnUnlessSwitchingOffIsAllowed) {
  // The result tells whether the state changed. Here the group refuses, and the direct call below
  // is refused just as silently.
  EXPECT_FALSE(toggles[0]->toggle());
  toggles[0]->setIsOn(false);
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_TRUE(changes.empty());

  // With this set the group may end up with none on.
  group.allowSwitchOff = true;
  EXPECT_TRUE(toggles[0]->toggle());
  EXPECT_FALSE(group.anyTogglesOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"0 off"}));
}

TEST_F(ToggleTest, SilentSetsKeepTheGroupRuleWithoutNotifying) {
  toggles[1]->setIsOnWithoutNotify(true);
  EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
  set(*toggles[2], "isOn", true);  // as a scene file or the console's set does
  // Writing the field through reflection also switches the former one off, without notifying.
  EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleTest, InactiveMembersAreSwitchedOffToo) {
  toggles[0]->object().setActive(false);
  // T0 is hidden but still a member, so it gives way like a visible one and is still counted.
  toggles[1]->setIsOn(true);
  EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(group.toggles().size(), 3u);
}

TEST_F(ToggleTest, ASceneWithSeveralOnKeepsTheFirstSilentlyOnItsFirstTick) {
  // Without this the group would refuse to switch off T0, the one that starts on.
  group.allowSwitchOff = true;
  for (Toggle* t : toggles)
    set(*t, "isOn", false);
  group.allowSwitchOff = false;
  // Loaded out of order: group rules are not applied while none of them run yet.
  toggles[1]->group = nullptr;
  // Outside the group both can be switched on; joining again afterwards leaves the two on until
  // the group runs.
  toggles[2]->group = nullptr;
  toggles[1]->setIsOnWithoutNotify(true);
  toggles[2]->setIsOnWithoutNotify(true);
  toggles[1]->group = &group;
  toggles[2]->group = &group;
  // The group's first tick keeps T1, the earlier of the two, and switches T2 off without a report.
  frame();
  EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleTest, AloneItFlipsOnTapsAndShowsItsCheckMarkWhileOn) {
  SceneObject& o = widget("Sound", {0, 200}, {60, 60});
  SceneObject& mark = widget("Check", o, {0.5f, 0.5f}, {0, 0}, {40, 40});
  Image& check = mark.addComponent<Image>();
  Toggle& t = o.addComponent<Toggle>();
  t.graphic = &check;
  std::vector<bool> seen;
  t.onValueChanged.addListener([&](bool on) { seen.push_back(on); });
  EXPECT_TRUE(t.toggle());
  // The mark is hidden by disabling its Image component, not by deactivating the object.
  EXPECT_FALSE(check.enabled());
  EXPECT_TRUE(t.toggle());
  EXPECT_TRUE(check.enabled());
  // This blocks toggle(), the way a tap takes, but not setIsOn().
  t.interactable = false;
  EXPECT_FALSE(t.toggle());
  t.setIsOn(false);  // code still switches it
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace zf::test
