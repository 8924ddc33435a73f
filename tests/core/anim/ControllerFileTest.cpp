/*
 * Checks how controller JSON becomes an AnimatorController, and how a faulty file is reported. One
 * well-formed text, kGood, serves all the tests: it is read as it stands, broken in one place at a
 * time, or written to a temporary content folder and fetched through the asset library. Errors are
 * compared by their wording, because the message must lead a content author to the exact place in
 * the file.
 */
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnimTest.h"
#include "core/anim/LayerPlayer.h"
#include "core/scene/Assets.h"
#include "support/TempDir.h"

namespace zf {
namespace {

using Json = nlohmann::json;
using test::controllerFrom;

// The tests reach into this text by position, so the order matters: state 0 is "Climb" and state 1
// is "Idle". The default is the second state, and the events stand out of time order, so that
// neither result can come from simply taking the first entry.
const char* kGood = R"({
  "parameters": [
    {"name": "Speed", "type": "float", "default": 0.5},
    {"name": "Grounded", "type": "bool", "default": true},
    {"name": "climber", "type": "int", "default": 2},
    {"name": "heal", "type": "trigger"}
  ],
  "motions": {"Idle": {"length": 2, "rotations": {"Spine": [[0, 1, 0, 0], [1, 1, 0, 0]]}}},
  "layers": [{"name": "Base", "default": "Idle", "states": [
    {"name": "Climb", "tag": "Climb", "loop": false, "length": 1.5,
     "curves": {"Speed": [[0, 0], [1, 1]]},
     "events": [{"time": 0.9, "function": "finish"}, {"time": 0.1, "function": "climb", "int": 3}],
     "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Idle", "motion": "Idle",
     "transitions": [{"to": "Climb", "when": ["climber == 1", "Grounded", " Speed < 0.1 "],
                      "blend": 0.2}]}
  ]}]
})";

TEST(ControllerFileTest, ReadsParametersStatesAndTransitions) {
  const auto c = controllerFrom(kGood);
  ASSERT_EQ(c->parameters.size(), 4u);
  EXPECT_EQ(c->parameters[0].hash, Animator::stringToHash("Speed"));
  EXPECT_EQ(c->parameters[0].defaultFloat, 0.5f);
  EXPECT_TRUE(c->parameters[1].defaultBool);
  EXPECT_EQ(c->parameters[2].defaultInt, 2);
  EXPECT_EQ(c->parameters[3].type, ParameterType::Trigger);

  const AnimatorLayer& base = c->layers.at(0);
  EXPECT_EQ(base.defaultState, 1);
  // A state is found by the hash of its layer and name joined with a dot, or of its name alone; an
  // unknown name gives -1.
  EXPECT_EQ(c->stateIndex(0, Animator::stringToHash("Base.Climb")), 0);
  EXPECT_EQ(c->stateIndex(0, Animator::stringToHash("Idle")), 1);
  EXPECT_EQ(c->stateIndex(0, Animator::stringToHash("Fly")), -1);

  const AnimatorState& climb = base.states[0];
  EXPECT_EQ(climb.tagHash, Animator::stringToHash("Climb"));
  EXPECT_FALSE(climb.loop);
  ASSERT_EQ(climb.events.size(), 2u);
  EXPECT_EQ(climb.events[0].function, "climb");  // sorted by time
  EXPECT_EQ(climb.events[0].intParameter, 3);

  const AnimatorTransition& t = base.states[1].transitions.at(0);
  EXPECT_EQ(t.to, 0);
  // The "blend" of the file becomes the duration of the transition.
  EXPECT_FLOAT_EQ(t.duration, 0.2f);
  EXPECT_FALSE(t.hasExitTime);
  ASSERT_EQ(t.conditions.size(), 3u);
  // Conditions keep the order of the file. A comparison gives Equals or Less, and a bare bool name
  // gives If.
  EXPECT_EQ(t.conditions[0].mode, AnimatorCondition::Mode::Equals);
  EXPECT_EQ(t.conditions[1].mode, AnimatorCondition::Mode::If);
  EXPECT_EQ(t.conditions[2].mode, AnimatorCondition::Mode::Less);
  // The spaces around " Speed < 0.1 " are dropped before the name is looked up, and index 0 is
  // "Speed".
  EXPECT_EQ(t.conditions[2].parameter, 0);

  // A state without a length of its own lasts as long as its motion.
  std::vector<ParameterValue> params(4);
  // "Idle" sets no length and takes the 2 of its motion, while "Climb" below has no motion and
  // states 1.5 itself.
  EXPECT_FLOAT_EQ(stateLength(*c, base.states[1], params), 2.0f);
  EXPECT_FLOAT_EQ(stateLength(*c, climb, params), 1.5f);
}

TEST(ControllerFileTest, RefusesABadFileNamingThePlace) {
  struct Case {
    const char* what;
    // Makes a single change to a fresh copy of kGood, so that the expected error is the only one
    // there is to find.
    std::function<void(Json&)> edit;
    // The place and the reason are both fragments that must occur somewhere in the message, not
    // the whole text of it.
    const char* where;
    const char* error;
  };
  // The reference return type is needed: without it the lambda would return a copy, and the edits
  // would change that copy and leave the document valid.
  auto when = [](Json& j) -> Json& {
    return j["layers"][0]["states"][1]["transitions"][0]["when"];
  };
  auto climb = [](Json& j) -> Json& { return j["layers"][0]["states"][0]; };
  const Case cases[] = {
      {"unknown parameter in a condition", [&](Json& j) { when(j)[1] = "Grnded"; },
       "states \"Idle\" / transitions[0] / when[1]", "unknown parameter \"Grnded\""},
      {"unknown parameter in a comparison", [&](Json& j) { when(j)[2] = "Sped < 1"; },
       "when[2] \"Sped < 1\"", "unknown parameter \"Sped\""},
      {"unknown target state",
       [](Json& j) { j["layers"][0]["states"][1]["transitions"][0]["to"] = "Fly"; },
       "transitions[0]: to", "no state \"Fly\" in layer \"Base\""},
      {"equality on a float", [&](Json& j) { when(j)[2] = "Speed == 1"; }, "when[2]",
       "\"==\" does not apply to the float \"Speed\""},
      {"a float tested as a bool", [&](Json& j) { when(j)[2] = "Speed"; }, "when[2]",
       "does not apply to the float \"Speed\""},
      {"a negated trigger", [&](Json& j) { when(j)[2] = "!heal"; }, "when[2]",
       "does not apply to the trigger \"heal\""},
      {"no number", [&](Json& j) { when(j)[2] = "Speed > fast"; }, "when[2]",
       "expected a number after \">\""},
      {"a curve on a bool",
       [&](Json& j) {
         // A list holding one pair that starts with a string turns into a JSON object, here a
         // curve named "Grounded" with two keys.
         climb(j)["curves"] = {{"Grounded", {{0, 0}, {1, 1}}}};
       },
       "curves / Grounded", "a curve drives a float parameter"},
      {"an unknown bone",
       [](Json& j) {
         j["motions"]["Idle"]["rotations"]["Tail"] = {{0, 0, 0, 0}};
       },
       "motions \"Idle\" / rotations / Tail", "unknown bone \"Tail\""},
      {"a misspelt field", [&](Json& j) { climb(j)["exittime"] = 1; }, "states[0]: exittime",
       "unknown key"},
      {"a transition that would always fire",
       [&](Json& j) { climb(j)["transitions"][0].erase("exitTime"); }, "transitions[0]",
       "needs conditions or an exit time"},
      {"an exit time from any state",
       [](Json& j) {
         // The target and the condition are valid, which leaves the exit time as the only thing to
         // refuse.
         j["layers"][0]["anyState"] = {{{"to", "Idle"}, {"when", {"heal"}}, {"exitTime", 1}}};
       },
       "anyState[0]: exitTime", "has no exit time"},
      {"keys out of order",
       [](Json& j) {
         // Time falls from 0.5 to 0.2, and the error names the second key, the one that breaks the
         // order.
         j["motions"]["Idle"]["rotations"]["Spine"] = {{0.5, 0, 0, 0}, {0.2, 0, 0, 0}};
       },
       "rotations / Spine[1]", "times must increase"},
      {"a state twice", [](Json& j) { j["layers"][0]["states"][1]["name"] = "Climb"; }, "states[1]",
       "state \"Climb\" twice"},
      {"an unknown type", [](Json& j) { j["parameters"][0]["type"] = "double"; },
       "parameters[0]: type", "unknown type \"double\""},
      {"a blend by an int",
       [](Json& j) {
         // The motion is taken out first, so that the state has only the blend and the int
         // parameter is what gets refused.
         j["layers"][0]["states"][1].erase("motion");
         j["layers"][0]["states"][1]["blend"] = {
             {"parameter", "climber"}, {"motions", {{{"threshold", 0}, {"motion", "Idle"}}}}};
       },
       "blend: parameter", "a blend needs a float parameter"},
      {"an unknown motion", [](Json& j) { j["layers"][0]["states"][1]["motion"] = "Run"; },
       "states \"Idle\": motion", "no motion \"Run\""},
      {"an event past the end", [&](Json& j) { climb(j)["events"][0]["time"] = 1.5; },
       "events[0]: time", "outside 0..1"},
      {"no layers", [](Json& j) { j["layers"] = Json::array(); }, "controller", "no layers"},
  };
  for (const Case& c : cases) {
    // Parsed anew for every case, so no edit carries over into the next one.
    Json j = Json::parse(kGood);
    c.edit(j);
    try {
      readController(j, "Test");
      // Records the failure and lets the loop go on, so one run shows every fault that was wrongly
      // accepted.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ControllerError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.where), std::string::npos) << c.what << ": " << message;
      EXPECT_NE(message.find(c.error), std::string::npos) << c.what << ": " << message;
    }
  }
}

// Gives each test its own content folder, empty but for the "animators" directory where the
// library looks for controllers.
class ControllerAssetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(m_root / "animators");
    assets.setContentRoot(m_root.string());
  }
  void write(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a test loads it.
    std::ofstream(m_root / "animators" / (name + ".json")) << text;
  }
  // Declared ahead of m_root, which is initialised from its path; members are built in the order
  // they are declared.
  const test::TempDir m_tmp{"zf-anim"};
  const std::filesystem::path m_root = m_tmp.path();
  AssetLibrary assets;
};

TEST_F(ControllerAssetTest, LoadsOnceAndSharesIt) {
  write("Good", kGood);
  const auto a = assets.get<AnimatorController>("Good");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "Good");
  // Compares the pointers, not the contents: the second request must return the very same
  // controller.
  EXPECT_EQ(assets.get<AnimatorController>("Good"), a);
}

TEST_F(ControllerAssetTest, ABadFileIsRefusedWithTheFileInTheError) {
  Json j = Json::parse(kGood);
  j["layers"][0]["states"][1]["transitions"][0]["when"][0] = "climbr == 1";
  write("Bad", j.dump());
  try {
    assets.get<AnimatorController>("Bad");
    FAIL() << "accepted";
  } catch (const AssetError& e) {
    const std::string message = e.what();
    // The whole message is compared here: the file first, then the path down to the condition with
    // its text, then the reason.
    EXPECT_EQ(message, (m_root / "animators" / "Bad.json").string() +
                           ": layers[0] \"Base\" / states \"Idle\" / transitions[0] / when[0] "
                           "\"climbr == 1\": unknown parameter \"climbr\"");
  }
  // A refused file must not leave a half-read controller behind in the library.
  EXPECT_FALSE(assets.has<AnimatorController>("Bad"));
}

}  // namespace
}  // namespace zf
