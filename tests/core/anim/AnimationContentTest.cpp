// The controllers and the character template of the content folder, against what the game's
// code reads and writes by name.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnimTest.h"
#include "core/scene/Assets.h"

namespace zf {
namespace {

// Answers the controllers' animation events as the game's behaviours do.
class ContentHooks : public Behaviour {
  ZF_COMPONENT(ContentHooks, Behaviour)
 public:
  // Method names in the order the events arrive, so a test can compare the whole sequence and not
  // just the counts.
  std::vector<std::string> calls;
  // Runs parallel to calls: entry i belongs to the event at calls[i], and note() is where both
  // grow.
  std::vector<float> posAt;  // "pos" when each event came
  // Samples "pos" at the moment of the event, before the handler changes any parameter. A
  // controller without "pos" gets 0, which keeps the two lists the same length.
  void note(const std::string& what) {
    calls.push_back(what);
    posAt.push_back(anim().hasParameter(Animator::stringToHash("pos")) ? anim().getFloat("pos")
                                                                       : 0.0f);
  }
  // Clears the request that started the climb. The integer would otherwise keep its value after
  // the climb, and the climb test checks both that it is 0 and that no second pair of events
  // follows.
  void climb(int) {
    note("climb");
    anim().setInteger("climber", 0);
  }
  void finish(int) { note("finish"); }
  void addHealth() { note("addHealth"); }
  // "Reload" is a bool, not a trigger, so it stays set until some code clears it. Here that is the
  // event itself, which is how a reload comes to an end.
  void EndReloadWeapon() {
    note("EndReloadWeapon");
    anim().setBool("Reload", false);
  }
  // Looked up on every call because character() adds this component before the Animator is set up
  // on the body. The result is dereferenced unchecked, so events may only arrive on an object that
  // has an Animator.
  Animator& anim() { return *getComponent<Animator>(); }
  int count(const std::string& what) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), what));
  }
};

// The strings are the function names that the controllers' events carry. Handlers with an int
// argument and handlers with none are registered the same way.
ZF_REGISTER(ContentHooks) {
  r.method("climb", &ContentHooks::climb)
      .method("finish", &ContentHooks::finish)
      .method("addHealth", &ContentHooks::addHealth)
      .method("EndReloadWeapon", &ContentHooks::EndReloadWeapon);
}

// Runs the shipped controllers on the shipped character skeleton. A test builds a body with
// character(), sets parameters as the game would, steps frames, and then reads states and the
// events gathered by the hooks.
class AnimationContentTest : public test::AnimWorld {
 protected:
  // Must come before the first controller() call, since controllers are looked up by name below
  // this folder.
  void SetUp() override { engine.assets().setContentRoot(test::contentDir()); }

  std::shared_ptr<const AnimatorController> controller(const std::string& name) {
    return engine.assets().get<AnimatorController>(name);
  }
  // The character template driven by a controller of the content folder.
  Animator& character(const std::string& name) {
    // Gives the skeleton only, as buildTemplate leaves components out; the hooks and the Animator
    // are put on the root afterwards.
    SceneObject& body =
        test::buildTemplate(world, test::contentDir() + "/templates/Character.json");
    // Points at the newest character only. A test that builds several in a loop must finish
    // reading the hooks of one before it destroys that body and asks for the next.
    hooks = &body.addComponent<ContentHooks>();
    return animatorWith(controller(name), &body);
  }
  bool in(const Animator& a, int layer, const char* state) {
    return a.getCurrentStateInfo(layer).isName(state);
  }
  // Runs frames until the layer is in the state; false after `limit` frames.
  bool runUntil(const Animator& a, int layer, const char* state, int limit = 600) {
    // The state is tested before each frame, so a state already reached costs no time, and once
    // more after the loop for the last frame. With a limit of 5 that makes up to five frames and
    // six looks.
    for (int i = 0; i < limit; ++i) {
      if (in(a, layer, state)) return true;
      frame();
    }
    return in(a, layer, state);
  }
  ContentHooks* hooks = nullptr;
  std::string m_previous;
};

TEST_F(AnimationContentTest, TheControllersHaveTheParametersTheGameSets) {
  struct Case {
    const char* controller;
    const char* parameter;
    ParameterType type;
  };
  using T = ParameterType;
  // The types matter as much as the names: "Die" is a bool in Character, while the lower-case
  // "die" of Enemy is an int.
  const Case cases[] = {
      {"Character", "Speed", T::Float},
      {"Character", "H", T::Float},
      {"Character", "V", T::Float},
      {"Character", "GHeight", T::Float},
      {"Character", "pos", T::Float},
      {"Character", "Jump", T::Bool},
      {"Character", "Grounded", T::Bool},
      {"Character", "Crouch", T::Bool},
      {"Character", "Aim", T::Bool},
      {"Character", "Corner", T::Bool},
      {"Character", "Cover", T::Bool},
      {"Character", "Reload", T::Bool},
      {"Character", "Die", T::Bool},
      {"Character", "climber", T::Int},
      {"Character", "Weapon", T::Int},
      {"Character", "heal", T::Trigger},
      {"Character", "ChangeWeapon", T::Trigger},
      {"Character", "Shooting", T::Trigger},
      {"Enemy", "Speed", T::Float},
      {"Enemy", "V", T::Float},
      {"Enemy", "H", T::Float},
      {"Enemy", "Aim", T::Bool},
      {"Enemy", "Crouch", T::Bool},
      {"Enemy", "Jump", T::Bool},
      {"Enemy", "Reload", T::Bool},
      {"Enemy", "look", T::Int},
      {"Enemy", "Weapon", T::Int},
      {"Enemy", "die", T::Int},
      {"Enemy", "ChangeWeapon", T::Trigger},
  };
  for (const Case& c : cases) {
    const auto ctl = controller(c.controller);
    // The index is negative for an unknown name, so the assertion after it has to stop the test
    // before the value is used to index the parameter list.
    const int i = ctl->parameterIndex(Animator::stringToHash(c.parameter));
    ASSERT_GE(i, 0) << c.controller << " " << c.parameter;
    EXPECT_EQ(ctl->parameters[static_cast<std::size_t>(i)].type, c.type)
        << c.controller << " " << c.parameter;
  }
  // A character starts out standing. The other tests depend on this default: they expect
  // Locomotion without ever setting "Grounded" first.
  EXPECT_TRUE(controller("Character")
                  ->parameters[static_cast<std::size_t>(
                      controller("Character")->parameterIndex(Animator::stringToHash("Grounded")))]
                  .defaultBool);
}

TEST_F(AnimationContentTest, TheControllersHaveTheStatesAndTagsTheGameReads) {
  struct Case {
    const char* controller;
    int layer;
    const char* state;  // or null: any state with the tag
    const char* tag;
  };
  // Rows with a state name leave the tag empty, since the tag is then not compared; rows with a
  // null state match on the tag alone.
  const Case cases[] = {
      {"Character", 0, "Locomotion", ""}, {"Character", 0, "Fall", ""},
      {"Character", 0, "Healing", ""},    {"Character", 0, "CrouchLoco", ""},
      {"Character", 0, "Die", ""},        {"Character", 0, "Dance", ""},
      {"Character", 0, nullptr, "Climb"}, {"Character", 2, "AimLong", ""},
      {"Character", 4, "rifle_aim", ""},  {"Character", 4, "rifle_shot", ""},
      {"Enemy", 0, "Looking Around", ""}, {"Enemy", 0, "Dance", ""},
      {"Enemy", 2, nullptr, "Shooting"},
  };
  for (const Case& c : cases) {
    const auto ctl = controller(c.controller);
    // Stops the test before a missing layer would be indexed on the next line.
    ASSERT_LT(c.layer, static_cast<int>(ctl->layers.size())) << c.controller;
    const auto& states = ctl->layers[static_cast<std::size_t>(c.layer)].states;
    const bool found = std::any_of(states.begin(), states.end(), [&](const AnimatorState& s) {
      return c.state ? s.name == c.state : s.tag == c.tag;
    });
    EXPECT_TRUE(found) << c.controller << " layer " << c.layer << " "
                       << (c.state ? c.state : c.tag);
  }
  // Climbing switches layers 1 to 5 off and on; aiming drives layer 2.
  EXPECT_GE(controller("Character")->layers.size(), 6u);
  // The aiming layer has no influence until something raises its weight, so its mere presence does
  // not change the pose.
  EXPECT_EQ(controller("Character")->layers[2].weight, 0);
  EXPECT_TRUE(controller("Character")->layers[4].ikPass);
}

TEST_F(AnimationContentTest, TheTemplatesComponentsReadThroughTheRegistry) {
  std::ifstream in(test::contentDir() + "/templates/Character.json");
  const nlohmann::json t = nlohmann::json::parse(in);
  SceneObject& o = world.createObject("Character");
  test::ChildPaths refs(o);
  // Builds each component the way its description asks: the class by its registered name, then one
  // field per remaining key. A renamed class or field therefore fails here with the name that no
  // longer matches.
  for (const auto& description : t.at("components")) {
    const ClassInfo* type = Registry::find(description.at("type").get<std::string>());
    ASSERT_NE(type, nullptr) << description.dump();
    Component* c = o.addComponent(*type);
    for (auto it = description.begin(); it != description.end(); ++it) {
      // This key picks the class and is not a field of it.
      if (it.key() == "type") continue;
      const FieldInfo* f = type->field(it.key());
      ASSERT_NE(f, nullptr) << it.key();
      f->read(c, it.value(), refs);
    }
  }
  Animator* anim = o.getComponent<Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->controller.name, "Character");
  EXPECT_NE(anim->controller.get(), nullptr);
  // Every bone keeps a list for the renderer's components.
  std::vector<const nlohmann::json*> todo{&t};
  // Walks the tree with an explicit stack of pointers into t, so t must stay alive and unchanged
  // until the loop ends.
  while (!todo.empty()) {
    const nlohmann::json* n = todo.back();
    todo.pop_back();
    // An empty list passes but a missing one does not, on the root as well as on every node below
    // it. "children", in contrast, may be left out.
    EXPECT_TRUE(n->contains("components") && n->at("components").is_array())
        << n->value("name", "");
    if (n->contains("children"))
      for (const auto& c : n->at("children"))
        todo.push_back(&c);
  }
}

TEST_F(AnimationContentTest, EveryHumanBoneIsInTheTemplate) {
  Animator& anim = character("Character");
  // Casting the counter works because the bones are numbered from 0 up to the count without gaps.
  for (int b = 0; b < kHumanBoneCount; ++b)
    EXPECT_NE(anim.getBoneTransform(static_cast<HumanBodyBones>(b)), nullptr)
        << boneName(static_cast<HumanBodyBones>(b));
}

TEST_F(AnimationContentTest, EachClimbCarriesPosFromZeroToOneBetweenItsEvents) {
  // The values 1 to 3 each select a climb. Every round uses a new character, so the event lists
  // start empty.
  for (int climber = 1; climber <= 3; ++climber) {
    Animator& anim = character("Character");
    frame();
    anim.setInteger("climber", climber);
    bool tagged = false;
    float previous = 0;
    // Ends at the "finish" event, or after 240 frames if it never comes; the comparison of the
    // event list below then reports the failure.
    for (int i = 0; i < 240 && hooks->count("finish") == 0; ++i) {
      frame();
      // Latched, because the tag need only be seen at some point during the climb and not on the
      // last frame.
      tagged = tagged || anim.getCurrentStateInfo(0).isTag("Climb");
      // "pos" is only held to rise once the "climb" event has come, as that is where its run from
      // 0 begins.
      if (hooks->count("climb") == 1) {
        EXPECT_GE(anim.getFloat("pos"), previous) << climber;
        previous = anim.getFloat("pos");
      }
    }
    EXPECT_TRUE(tagged) << climber;
    // Has to be an assertion: the next lines read posAt[0] and posAt[1], which exist only if both
    // events came.
    ASSERT_EQ(hooks->calls, (std::vector<std::string>{"climb", "finish"})) << climber;
    EXPECT_FLOAT_EQ(hooks->posAt[0], 0) << climber;
    EXPECT_FLOAT_EQ(hooks->posAt[1], 1) << climber;
    EXPECT_EQ(anim.getInteger("climber"), 0);
    EXPECT_TRUE(runUntil(anim, 0, "Locomotion", 60)) << climber;
    // Idles on in Locomotion for a while to show that neither event comes a second time.
    frames(60);
    EXPECT_EQ(hooks->calls.size(), 2u) << climber;
    world.destroy(anim.object());
    frame();
  }
}

TEST_F(AnimationContentTest, HealingCallsAddHealthOnceAndComesBack) {
  Animator& anim = character("Character");
  frame();
  anim.setTrigger("heal");
  ASSERT_TRUE(runUntil(anim, 0, "Healing", 30));
  // Taking the transition uses the trigger up, and a trigger can be read back as a bool.
  EXPECT_FALSE(anim.getBool("heal"));
  ASSERT_TRUE(runUntil(anim, 0, "Locomotion", 300));
  EXPECT_EQ(hooks->count("addHealth"), 1);
}

TEST_F(AnimationContentTest, AReloadEndsThroughItsEvent) {
  struct Case {
    const char* controller;
    int layer;
    const char* after;  // the state the reload returns to
  };
  // The two controllers keep the reload on different layers and return to different states.
  for (const Case& c : {Case{"Character", 3, "NoReload"}, Case{"Enemy", 2, "Aim"}}) {
    Animator& anim = character(c.controller);
    anim.setInteger("Weapon", 2);
    anim.setBool("Aim", true);
    // Gives the aiming states time to settle before the reload interrupts them.
    frames(30);
    anim.setBool("Reload", true);
    ASSERT_TRUE(runUntil(anim, c.layer, "Reload", 30)) << c.controller;
    // The wait for "Reload" has to come first. The enemy may already be in "Aim" before reloading,
    // and this wait would then succeed at once without any reload having played.
    ASSERT_TRUE(runUntil(anim, c.layer, c.after, 300)) << c.controller;
    EXPECT_EQ(hooks->count("EndReloadWeapon"), 1) << c.controller;
    if (std::string(c.controller) == "Enemy") {
      // The state returned to must carry the tag that the game looks for on this layer.
      EXPECT_TRUE(anim.getCurrentStateInfo(2).isTag("Shooting"));
    }
    world.destroy(anim.object());
    frame();
  }
}

TEST_F(AnimationContentTest, FiringPlaysTheRifleShotOfLayerFour) {
  Animator& anim = character("Character");
  anim.setInteger("Weapon", 2);
  anim.setBool("Aim", true);
  ASSERT_TRUE(runUntil(anim, 4, "rifle_aim", 30));
  anim.setTrigger("Shooting");
  // The short limit is part of the check: the shot has to start within five frames of the trigger.
  ASSERT_TRUE(runUntil(anim, 4, "rifle_shot", 5));
  EXPECT_TRUE(runUntil(anim, 4, "rifle_aim", 30));
}

TEST_F(AnimationContentTest, FallingNeedsHeightAndEndsOnTheGround) {
  Animator& anim = character("Character");
  frame();
  anim.setBool("Grounded", false);
  frames(20);
  EXPECT_TRUE(in(anim, 0, "Locomotion"));  // off the ground but low: a step down
  // Both conditions now hold, not grounded and high enough, so the fall may start.
  anim.setFloat("GHeight", 2);
  ASSERT_TRUE(runUntil(anim, 0, "Fall", 30));
  anim.setBool("Grounded", true);
  EXPECT_TRUE(runUntil(anim, 0, "Locomotion", 30));
}

TEST_F(AnimationContentTest, TheEnemyLooksAroundDancesAndDies) {
  Animator& anim = character("Enemy");
  frame();
  anim.setInteger("look", 1);
  ASSERT_TRUE(runUntil(anim, 0, "Looking Around", 30));
  anim.setInteger("look", 2);
  ASSERT_TRUE(runUntil(anim, 0, "Locomotion", 400));
  // "Dance" is entered by name here, not through a parameter, and dying has to work from there
  // too.
  anim.crossFade("Dance", 0.1f);
  ASSERT_TRUE(runUntil(anim, 0, "Dance", 30));
  anim.setInteger("die", 2);
  EXPECT_TRUE(runUntil(anim, 0, "Die Forward", 30));
}

// Footsteps play when a foot comes down to 0.15 above the body's origin (0.11 crouched) while
// the body moves faster than 1.6 units a second.
TEST_F(AnimationContentTest, WalkingLiftsAndPlantsEachFoot) {
  struct Case {
    bool crouch;
    // planted is the height a foot must come down to, and minVelocity is what the body's speed
    // must exceed on every sampled frame.
    float speed, planted, minVelocity;
  };
  for (const Case& c :
       {Case{false, 0.3f, 0.15f, 1.6f}, Case{false, 1, 0.15f, 1.6f}, Case{true, 0.5f, 0.11f, 0}}) {
    Animator& anim = character("Character");
    anim.setBool("Crouch", c.crouch);
    anim.setFloat("Speed", c.speed);
    // Lets the walk blend in first, so that the extremes below are taken from the settled gait.
    frames(60);
    // Starts each range inside out, so that real samples replace the values: the low mark can only
    // fall from 1 and the high mark only rise from 0.
    float low[2] = {1, 1}, high[2] = {0, 0};
    const HumanBodyBones feet[2] = {HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot};
    for (int i = 0; i < 90; ++i) {
      frame();
      for (int f = 0; f < 2; ++f) {
        // Measured from the body's own origin, so movement of the whole body does not count as
        // lifting a foot.
        const float h =
            anim.getBoneTransform(feet[f])->position().y - anim.transform().position().y;
        low[f] = std::min(low[f], h);
        high[f] = std::max(high[f], h);
      }
      EXPECT_GT(glm::length(anim.velocity()), c.minVelocity);
    }
    for (int f = 0; f < 2; ++f) {
      EXPECT_LE(low[f], c.planted) << c.speed << " foot " << f;
      // The foot must rise clearly past the threshold, or there would be no coming down to it.
      // Walking upright that means above 0.20, crouched above 0.16.
      EXPECT_GT(high[f], c.planted + 0.05f) << c.speed << " foot " << f;
      EXPECT_GT(low[f], 0.0f) << c.speed << " foot " << f;  // not through the ground
    }
    world.destroy(anim.object());
    frame();
  }
}

}  // namespace
}  // namespace zf
