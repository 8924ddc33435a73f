// Step sounds from a body whose feet the test places (bones at rest where they are put) and
// whose animated speed is the animator's playback speed over a motion of 1 unit per second.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/anim/AnimationSystem.h"
#include "core/anim/ControllerFile.h"
#include "platform/headless/RecordingAudio.h"
#include "player/Footsteps.h"
#include "support/SourceTree.h"
#include "support/TestWorld.h"

namespace zf::test {
namespace {

// One state playing a motion that covers 1 unit along z in 1 second, so the animator's playback
// speed reads directly as units per second. With no second state to move to, only the parameters,
// the speed and the feet change between frames.
constexpr const char* kController = R"({
  "parameters": [{"name": "Grounded", "type": "bool", "default": true},
                 {"name": "Crouch", "type": "bool"}],
  "motions": {"Move": {"length": 1, "velocity": [0, 0, 1]}},
  "layers": [{"name": "Base", "default": "Move", "states": [{"name": "Move", "motion": "Move"}]}]
})";

// Members are initialised in the order they are declared, so the body has to stand before the two
// feet, which take its transform as their parent. Tests set speed and foot heights, run frames and
// count what the recording audio holds.
class FootstepsTest : public TestWorld {
 protected:
  RecordingAudio& audio = headless.audio;
  AnimationSystem animation{world};
  SceneObject& body = world.createObject("Body");
  Transform& left = world.createObject("LeftFoot", &body.transform()).transform();
  Transform& right = world.createObject("RightFoot", &body.transform()).transform();
  Animator* anim = nullptr;
  Footsteps* steps = nullptr;

  FootstepsTest() {
    engine.assets().setContentRoot(sourceContent().string());
    // Controller and clips are filled in between hold and release, so both components are complete
    // by the time the world is released.
    world.hold();
    anim = &body.addComponent<Animator>();
    anim->controller.name = "Steps";
    anim->controller.ptr = readController(nlohmann::json::parse(kController), "Steps");
    steps = &body.addComponent<Footsteps>();
    for (const char* c : {"step1", "step2", "step3", "step4"})
      steps->stepClips.emplace_back(c, engine.assets());
    world.release();
    setFeet(0, 0);
    setSpeed(0);
    frame();  // "Grounded" starts true: the first frame counts as a landing
    // Drops that landing sound, so each test starts counting from zero.
    audio.clear();
  }

  void setSpeed(float unitsPerSecond) { anim->speed = unitsPerSecond; }
  // Heights are local to the body. The rebind belongs to the move: it makes the new places the
  // rest pose that the bones keep during the next frame.
  void setFeet(float l, float r) {
    left.setLocalPosition({-0.1f, l, 0});
    right.setLocalPosition({0.1f, r, 0});
    anim->rebind();
  }
  int sounds() const { return static_cast<int>(audio.plays().size()); }
  // A gait: each foot rises to 0.3 and comes down to the ground, in turn.
  void walk(int strides) {
    // Two frames per stride, and one foot comes down in each, so walk(10) offers twenty descents.
    for (int i = 0; i < strides; ++i) {
      setFeet(0.3f, 0);
      frame();
      setFeet(0, 0.3f);
      frame();
    }
  }
};

TEST_F(FootstepsTest, StepsSoundOnlyFasterThanOnePointSixUnitsPerSecond) {
  struct Case {
    float speed;
    bool steps;
  };
  // The limit itself is silent: 1.6 gives no sound and 1.7 does.
  for (const Case c :
       {Case{0, false}, Case{1.5f, false}, Case{1.6f, false}, Case{1.7f, true}, Case{4, true}}) {
    SCOPED_TRACE(c.speed);
    setSpeed(c.speed);
    frame();  // the animator's velocity follows one advance later
    audio.clear();
    walk(10);
    // A lower bound, because the test is about whether steps sound at this speed and not about
    // their exact number.
    if (c.steps)
      EXPECT_GE(sounds(), 10);
    else
      EXPECT_EQ(sounds(), 0);
  }
}

TEST_F(FootstepsTest, LandingSoundsOnceWhateverTheSpeedAndFeet) {
  // The speed is still 0 from the constructor and both feet hang at 0.4, so no step can sound
  // here. Whatever is heard later comes from "Grounded" turning true, and twenty frames of staying
  // grounded must not repeat it.
  anim->setBool("Grounded", false);
  setFeet(0.4f, 0.4f);
  frames(20);
  EXPECT_EQ(sounds(), 0);
  anim->setBool("Grounded", true);
  frames(20);
  ASSERT_EQ(sounds(), 1);
  EXPECT_EQ(audio.plays()[0].kind, VoiceKind::AtPoint);
}

TEST_F(FootstepsTest, AFootComesDownAtElevenHundredthsCrouchedAndFifteenStanding) {
  struct Case {
    bool crouch;
    float height;
    bool sound;
  };
  // Both limits are inclusive, and 0.15 appears twice: heard when standing, silent when crouched,
  // so the limit has to follow "Crouch".
  const Case cases[] = {
      {false, 0.15f, true}, {false, 0.16f, false}, {true, 0.11f, true},
      {true, 0.12f, false}, {true, 0.15f, false},
  };
  setSpeed(3);
  frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.crouch ? "crouched at " : "standing at ") +
                 std::to_string(c.height));
    anim->setBool("Crouch", c.crouch);
    // A case that sounds leaves the right foot due, so the due foot and the remembered heights are
    // put back before each case; otherwise one result would leak into the next.
    steps->step = Footsteps::Foot::LEFT;
    steps->maxDist = steps->oldDist = 0;
    // 0.5 is above every height in the table, so the second move is a descent in each case.
    setFeet(0.5f, 0);  // up...
    frame();
    audio.clear();
    setFeet(c.height, 0);  // ...and down to the height under test
    frame();
    EXPECT_FLOAT_EQ(steps->dist, c.height);
    EXPECT_EQ(sounds(), c.sound ? 1 : 0);
    // The turn passes to the other foot only when the limit is reached: after 0.16 standing, the
    // left foot is still the one being measured.
    EXPECT_EQ(steps->step, c.sound ? Footsteps::Foot::RIGHT : Footsteps::Foot::LEFT);
  }
}

TEST_F(FootstepsTest, AFootStillRisingPlaysNothingButTheOtherFootIsMeasuredNext) {
  setSpeed(3);
  frame();
  // With the highest distance reset to 0, a foot at 0.05 is within the standing limit of 0.15 yet
  // counts as rising. Being low hands the turn to the right foot, but without a descent there is
  // no sound.
  steps->maxDist = steps->oldDist = 0;
  steps->step = Footsteps::Foot::LEFT;
  audio.clear();
  setFeet(0.05f, 0.5f);  // low, but higher than anything since the last sound
  frame();
  EXPECT_EQ(sounds(), 0);
  EXPECT_EQ(steps->step, Footsteps::Foot::RIGHT);
}

TEST_F(FootstepsTest, TheDrawNeverPicksTheLastClipNorThePreviousOne) {
  body.transform().setPosition({1, 2, 3});
  steps->vol = 0.3f;
  std::set<std::string> heard;
  std::string previous;
  // Called directly, so neither speed nor feet matter and each call must give exactly one play.
  for (int i = 0; i < 200; ++i)
    steps->PlayFootStep();
  ASSERT_EQ(sounds(), 200);
  for (const AudioPlay& p : audio.plays()) {
    EXPECT_NE(p.clip, "step4");
    EXPECT_NE(p.clip, previous);
    EXPECT_FLOAT_EQ(p.volume, 0.3f);
    EXPECT_EQ(p.position, (Vec3{1, 2, 3}));
    heard.insert(p.clip);
    previous = p.clip;
  }
  // Comparing the whole set also shows that each of the three remaining clips does get drawn,
  // which the checks in the loop would not.
  EXPECT_EQ(heard, (std::set<std::string>{"step1", "step2", "step3"}));
}

// With one or two clips, barring both the last and the previous one would leave nothing to draw,
// so short lists follow their own order: one clip repeats, two alternate, and an empty list stays
// silent.
TEST_F(FootstepsTest, ShortClipListsPlayWhatTheyHold) {
  struct Case {
    std::vector<std::string> clips;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {{}, {}},
      {{"step1"}, {"step1", "step1", "step1", "step1"}},
      {{"step1", "step2"}, {"step2", "step1", "step2", "step1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clips.size());
    steps->stepClips.clear();
    for (const std::string& name : c.clips)
      steps->stepClips.emplace_back(name, engine.assets());
    // Index 0 counts as the clip played before, which is why the list of two begins with "step2".
    // Without the reset the order would depend on the case before.
    steps->index = 0;
    audio.clear();
    for (int i = 0; i < 4; ++i)
      steps->PlayFootStep();
    std::vector<std::string> heard;
    for (const AudioPlay& p : audio.plays())
      heard.push_back(p.clip);
    EXPECT_EQ(heard, c.heard);
  }
}

}  // namespace
}  // namespace zf::test
