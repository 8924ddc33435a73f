// A callback that throws is logged once per component and callback, and the frame goes on.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/object/Reflection.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

// Throws from the callbacks named in `failing`; counts its updates either way.
class Thrower : public Behaviour {
  ZF_COMPONENT(Thrower, Behaviour)
 public:
  std::vector<std::string> failing;
  int updates = 0;
  // Compares the text, since one side is a std::string. A name that is not in the list returns
  // normally, so an empty list never throws.
  void fail(const char* callback) {
    for (const auto& f : failing)
      if (f == callback) throw std::runtime_error("boom");
  }
  void onCreate() override { fail("onCreate"); }
  void onEnable() override { fail("onEnable"); }
  void onStart() override { fail("onStart"); }
  void onFixedUpdate() override { fail("onFixedUpdate"); }
  void onUpdate() override {
    // Counted before the throw, so the total shows that a failing component is still called in
    // later frames.
    ++updates;
    fail("onUpdate");
  }
  void onLateUpdate() override { fail("onLateUpdate"); }
  void onGui() override { fail("onGui"); }
  void onDisable() override { fail("onDisable"); }
  void onDestroy() override { fail("onDestroy"); }
  // Listed as "message" and not "hit", because the expected log line speaks of "a message" and
  // does not name the method.
  void hit() { fail("message"); }
};

}  // namespace

// Binds the name "hit" to the method, for the sendMessage("hit") calls below.
ZF_REGISTER(Thrower) {
  r.method("hit", &Thrower::hit);
}

namespace {

class CallbackFailureTest : public test::TestWorld {
 protected:
  Thrower& make(const std::string& name, std::vector<std::string> failing,
                Transform* parent = nullptr) {
    world.hold();  // `failing` is set before onCreate runs
    auto& t = world.createObject(name, parent).addComponent<Thrower>();
    t.failing = std::move(failing);
    // The held onCreate and onEnable run here, so a throw from either happens inside this call and
    // the caller still gets its component back.
    world.release();
    return t;
  }
};

// Bad goes through its whole life while Good runs beside it. The complete error list is compared,
// so a repeated line, or one from Good, would fail the case.
TEST_F(CallbackFailureTest, EachFailingCallbackLogsOneLineAndTheFrameGoesOn) {
  struct Case {
    std::vector<std::string> failing;
    std::vector<std::string> lines;  // after the object runs, is disabled, then destroyed
  };
  const Case cases[] = {
      {{"onCreate"}, {"/Root/Bad#Thrower: onCreate threw: boom"}},
      {{"onEnable"}, {"/Root/Bad#Thrower: onEnable threw: boom"}},
      {{"onStart"}, {"/Root/Bad#Thrower: onStart threw: boom"}},
      {{"onFixedUpdate"}, {"/Root/Bad#Thrower: onFixedUpdate threw: boom"}},
      {{"onUpdate"}, {"/Root/Bad#Thrower: onUpdate threw: boom"}},
      {{"onLateUpdate"}, {"/Root/Bad#Thrower: onLateUpdate threw: boom"}},
      {{"onGui"}, {"/Root/Bad#Thrower: onGui threw: boom"}},
      {{"onDisable"}, {"/Root/Bad#Thrower: onDisable threw: boom"}},
      {{"onDestroy"}, {"/Root/Bad#Thrower: onDestroy threw: boom"}},
      {{"message"}, {"/Root/Bad#Thrower: a message threw: boom"}},
      // Once per callback: two failing callbacks of one component are two lines.
      {{"onUpdate", "onGui"},
       {"/Root/Bad#Thrower: onUpdate threw: boom", "/Root/Bad#Thrower: onGui threw: boom"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing.front());
    log.clear();
    SceneObject& root = world.createObject("Root");
    Thrower& bad = make("Bad", c.failing, &root.transform());
    Thrower& good = make("Good", {});
    Ref<Thrower> badRef(&bad);
    int routineTicks = 0;
    // The counter is a parameter and not a capture: the lambda is a temporary that is gone after
    // this statement, while the coroutine keeps its own copy of the parameter, here a reference to
    // routineTicks.
    good.startRoutine([](int& n) -> Routine {
      for (;;) {
        ++n;
        co_await nextFrame();
      }
    }(routineTicks));
    frames(5, 0.02);
    bad.object().sendMessage("hit");
    // The second message throws again but must not add a second line.
    bad.object().sendMessage("hit");
    frames(5, 0.02);
    // Switching off, on and off again runs onDisable twice and onEnable once more, so both get the
    // chance to log a repeat.
    bad.setEnabled(false);
    bad.setEnabled(true);
    bad.setEnabled(false);
    world.destroy(root);
    // The destroy takes effect at the end of this frame. It is also the 11th update of Good: 5 + 5
    // + 1.
    frame(0.02);
    EXPECT_EQ(log.errors(), c.lines);
    EXPECT_FALSE(badRef);
    EXPECT_EQ(good.updates, 11);
    EXPECT_EQ(routineTicks, 12);  // its first step ran when it started
    // Good goes before the next case, because its routine refers to routineTicks, which lives for
    // one pass of the loop.
    world.destroy(good.object());
    frame(0.02);
  }
}

TEST_F(CallbackFailureTest, TheLineIsPerComponent) {
  make("A", {"onUpdate"});
  make("B", {"onUpdate"});
  // A second root named A has the same path as the first, so its own line proves that repeats are
  // tracked by component and not by the logged text.
  auto& a2 = make("A", {"onUpdate"});
  frames(3);
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"/A#Thrower: onUpdate threw: boom",
                                                    "/B#Thrower: onUpdate threw: boom",
                                                    "/A#Thrower: onUpdate threw: boom"}));
  EXPECT_EQ(a2.updates, 3);
}

}  // namespace
}  // namespace zf
