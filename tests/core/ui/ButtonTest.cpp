/*
 * Checks what a button click runs and when it runs nothing. The fixture binds two operations to
 * onClick from JSON, as a scene would, and adds one listener from code; all three append to the
 * same list in ClickLog, so a test can read both the number of calls and their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ui/Button.h"
#include "core/ui/UiFixture.h"

namespace zf::test {
namespace {

// Stands in for a screen controller whose operations the scene binds to a button.
class ClickLog : public Behaviour {
  ZF_COMPONENT(ClickLog, Behaviour)
 public:
  // Holds one entry per call, oldest first; Pick adds its argument, so Pick(3) is stored as
  // "Pick3".
  std::vector<std::string> calls;
  void StartGame() { calls.push_back("StartGame"); }
  void Pick(int i) { calls.push_back("Pick" + std::to_string(i)); }
};

}  // namespace

// The bindings look these operations up by name, so the names must match the "method" values in
// SetUp.
ZF_REGISTER(ClickLog) {
  r.method("StartGame", &ClickLog::StartGame).method("Pick", &ClickLog::Pick);
}

namespace {

class ButtonTest : public UiFixture {
 protected:
  // Members are initialised in the order they are declared: the menu before its logger, the object
  // before its button, and all of them before SetUp refers to /Menu.
  SceneObject& menu = world.createObject("Menu");
  ClickLog& logger = menu.addComponent<ClickLog>();
  SceneObject& object = widget("Start", {0, 0}, {100, 40});
  Button& button = object.addComponent<Button>();

  void SetUp() override {
    set(button, "onClick", Json::parse(R"([{"target": "/Menu#ClickLog", "method": "Pick", "arg": 3},
                                           {"target": "/Menu", "method": "StartGame"}])"));
    button.onClick.addListener([this] { logger.calls.push_back("code"); });
  }
};

TEST_F(ButtonTest, SceneBindingsRunInOrderThenCodeListeners) {
  EXPECT_TRUE(button.click());
  EXPECT_EQ(logger.calls, (std::vector<std::string>{"Pick3", "StartGame", "code"}));
}

TEST_F(ButtonTest, NothingHappensUnlessInteractableActiveAndEnabled) {
  struct Case {
    const char* what;
    bool interactable, enabled, active;
  };
  // Each case switches off one condition and leaves the other two on, so each is shown to block
  // the click by itself.
  const Case cases[] = {
      {"not interactable", false, true, true},
      {"disabled", true, false, true},
      {"inactive", true, true, false},
  };
  for (const Case& c : cases) {
    button.interactable = c.interactable;
    button.setEnabled(c.enabled);
    object.setActive(c.active);
    EXPECT_FALSE(button.click()) << c.what;
    EXPECT_TRUE(logger.calls.empty()) << c.what;
  }
  // With all three restored, one click gives exactly three calls, so the refused clicks were not
  // kept and run later.
  button.interactable = true;
  button.setEnabled(true);
  object.setActive(true);
  EXPECT_TRUE(button.click());
  EXPECT_EQ(logger.calls.size(), 3u);
}

TEST_F(ButtonTest, ClickIsAnOperationByName) {
  const MethodInfo* m = button.classInfo().method("click");
  ASSERT_NE(m, nullptr);
  // Called through reflection, click takes an empty argument list and its bool result comes back
  // as JSON.
  EXPECT_EQ(m->invoke(button, {}), Json(true));
  button.interactable = false;
  EXPECT_EQ(m->invoke(button, {}), Json(false));
}

}  // namespace
}  // namespace zf::test
