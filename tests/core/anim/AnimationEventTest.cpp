/*
 * Checks when animation events reach the components of the animated object, and how a curve drives
 * a parameter. Each test writes a controller with a single state as JSON, puts it on an object
 * with a logging behaviour and runs frames. Event times are fractions of the state's length, so
 * the expected counts follow from the seconds run and that length.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimTest.h"

namespace zf {
namespace {

class AnimEventLog : public Behaviour {
  ZF_COMPONENT(AnimEventLog, Behaviour)
 public:
  std::vector<int> steps;
  int finishes = 0;
  std::vector<int>* outliving = nullptr;  // set: record there and destroy the object
  void step(int i) {
    steps.push_back(i);
    if (!outliving) return;
    // The copy outside the component comes before destroy, because steps goes away with the
    // object.
    outliving->push_back(i);
    world().destroy(object());
  }
  void finish() { ++finishes; }
};

ZF_REGISTER(AnimEventLog) {
  r.method("step", &AnimEventLog::step).method("finish", &AnimEventLog::finish);
}

std::string oneState(bool loop, float length, const std::string& events,
                     const std::string& extra = "") {
  // The extra text is pasted straight after the events, inside the state's braces, so it has to
  // begin with a comma.
  return R"({"parameters": [{"name": "pos", "type": "float"}],
             "layers": [{"name": "Base", "states": [{"name": "S", "loop": )" +
         std::string(loop ? "true" : "false") + R"(, "length": )" + std::to_string(length) +
         R"(, "events": )" + events + extra + "}]}]}";
}

class AnimationEventTest : public test::AnimWorld {
 protected:
  AnimEventLog& receiver = world.createObject("Player").addComponent<AnimEventLog>();
};

TEST_F(AnimationEventTest, AnEventCallsItsOperationOncePerPassThroughItsTime) {
  struct Case {
    bool loop;
    float length, time;
    int frames;  // at 1/60 s
    int calls;
  };
  // 114 frames are 1.9 s, or 3.8 passes of 0.5 s. Time 0.25 is met at 0.125, 0.625, 1.125 and
  // 1.625 s, which makes four calls; time 1 is met at 0.5, 1.0 and 1.5 s, which makes three.
  const Case cases[] = {
      {true, 0.5f, 0.25f, 114, 4},   // four passes of a looping state
      {true, 0.5f, 0.0f, 114, 4},    // at the start of each pass, the first included
      {true, 0.5f, 1.0f, 114, 3},    // at the end of each finished pass
      {false, 0.5f, 0.25f, 114, 1},  // a state that does not loop passes once
      {false, 0.5f, 1.0f, 114, 1},  {false, 0.5f, 0.0f, 114, 1},
  };
  for (const Case& c : cases) {
    SceneObject& body = world.createObject("Body");
    AnimEventLog& events = body.addComponent<AnimEventLog>();
    animatorWith(
        oneState(c.loop, c.length,
                 R"([{"time": )" + std::to_string(c.time) + R"(, "function": "step", "int": 7}])"),
        &body);
    frames(c.frames);
    EXPECT_EQ(events.steps.size(), static_cast<std::size_t>(c.calls))
        << (c.loop ? "loop" : "once") << " at " << c.time;
    if (!events.steps.empty()) {
      EXPECT_EQ(events.steps[0], 7);
    }
    world.destroy(body);
    frame();
  }
}

TEST_F(AnimationEventTest, ALongFrameFiresEachPassItCovers) {
  animatorWith(oneState(true, 0.1f, R"([{"time": 0.5, "function": "step"}])"), &receiver.object());
  // In passes of 0.1 s the event falls at 0.05, 0.15 and 0.25 s; the next, at 0.35 s, lies beyond
  // the frame.
  frame(0.33);
  EXPECT_EQ(receiver.steps.size(), 3u);
}

TEST_F(AnimationEventTest, OperationsWithoutArgumentsAreCalledToo) {
  // The event carries a number although finish takes none; the call must still go through.
  animatorWith(oneState(false, 0.2f, R"([{"time": 0.5, "function": "finish", "int": 4}])"),
               &receiver.object());
  frames(30);
  EXPECT_EQ(receiver.finishes, 1);
}

TEST_F(AnimationEventTest, AnEventNobodyTakesWarnsOnce) {
  animatorWith(oneState(true, 0.1f, R"([{"time": 0.5, "function": "climb"}])"), &receiver.object());
  frames(60);
  // One second covers about ten passes, yet only the first may write a line.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("no operation \"climb\" for the event of state \"S\""));
}

TEST_F(AnimationEventTest, AnEventThatDestroysItsObjectEndsTheOthers) {
  std::vector<int> calls;
  receiver.outliving = &calls;
  animatorWith(oneState(false, 0.1f,
                        R"([{"time": 0.2, "function": "step", "int": 1},
                            {"time": 0.4, "function": "step", "int": 2}])"),
               &receiver.object());
  // A single frame covers both events, at 0.02 and 0.04 s, so the second is already due when the
  // first destroys the object.
  frame(0.1);
  EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST_F(AnimationEventTest, ACurveDrivesPosFromZeroToOneOverTheState) {
  Animator& anim = animatorWith(
      oneState(false, 1.0f, "[]", R"(, "curves": {"pos": [[0, 0], [0.5, 0.3], [1, 1]]})"),
      &receiver.object());
  // A value outside the curve's range, to show that the curve overwrites what was set by hand.
  anim.setFloat("pos", 5);
  frame();
  float previous = anim.getFloat("pos");
  EXPECT_NEAR(previous, 0, 0.02f);
  for (int i = 0; i < 59; ++i) {
    frame();
    const float pos = anim.getFloat("pos");
    EXPECT_GE(pos, previous) << i;
    previous = pos;
    // One frame ran before the loop, so i == 28 is the 30th frame: 0.5 s of a state lasting 1 s.
    if (i == 28) {
      EXPECT_NEAR(pos, 0.3f, 1e-4f);  // the key at half time
    }
  }
  frames(30);  // past the end it holds the last key
  EXPECT_FLOAT_EQ(anim.getFloat("pos"), 1);
}

}  // namespace
}  // namespace zf
