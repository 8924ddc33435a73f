// A load whose objects throw in onCreate / onEnable fails whole, with one line, and takes back
// every object it built (their onDisable / onDestroy run for what was created).
#include <gtest/gtest.h>

#include <stdexcept>

#include "ContentFixture.h"
#include "core/object/Reflection.h"
#include "core/scene/LoadError.h"

namespace zf {

namespace {

// Both counters are globals because the components they count are gone by the time the tests check
// them.
int gCreated = 0;
int gDestroyed = 0;

// A component that throws from the callback named in its data and counts how often it is created
// and destroyed. With an empty name it never throws.
class Fussy : public Behaviour {
  ZF_COMPONENT(Fussy, Behaviour)
 public:
  std::string failIn;
  void onCreate() override {
    // Counting comes before the throw, so a component that fails in onCreate is counted too and
    // its onDestroy is expected like the others.
    ++gCreated;
    if (failIn == "onCreate") throw std::runtime_error("boom");
  }
  void onEnable() override {
    if (failIn == "onEnable") throw std::runtime_error("boom");
  }
  void onDestroy() override { ++gDestroyed; }
};

}  // namespace

ZF_REGISTER(Fussy) {
  // Registering the field lets the JSON set it by name, and it has to be set before onCreate runs.
  r.field("failIn", &Fussy::failIn);
}

namespace {

// The parameter is the name of the callback that throws. It goes into the scene and template files
// and into the expected messages.
class LoadCallbackFailureTest : public test::ContentTest,
                                public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    // The base must run first: it creates the folders, and the project file it writes is replaced
    // just below.
    ContentTest::SetUp();
    write("project.json", R"({"build": ["Menu", "Failing"]})");
    write("scenes/Menu.json", R"({"objects": [{"name": "MenuRoot"}]})");
    // The failing component stands between good ones, one of them on a child, so taking the load
    // back has to cover nested objects as well as several roots.
    write("scenes/Failing.json",
          std::string(R"({"objects": [{"name": "First", "components": [{"type": "Fussy"}],
                                       "children": [{"name": "Inner",
                                                     "components": [{"type": "Fussy"}]}]},
                                      {"name": "Second", "components": [
                                         {"type": "Fussy", "failIn": ")") +
              GetParam() + R"("}]},
                                      {"name": "Third", "components": [{"type": "Fussy"}]}]})");
    write("templates/Failing.json", std::string(R"({"name": "T", "components": [{"type": "Fussy"}],
        "children": [{"name": "C", "components": [{"type": "Fussy", "failIn": ")") +
                                        GetParam() + R"("}]}]})");
    proj = project();
    manager = std::make_unique<SceneManager>(world, proj);
    // The counters keep their values from one test to the next, so they start again from zero.
    gCreated = gDestroyed = 0;
  }
  Project proj;
  std::unique_ptr<SceneManager> manager;
};

TEST_P(LoadCallbackFailureTest, ASceneLoadFailsCleanlyWithOneLine) {
  manager->loadNow("Menu");
  SceneObject& kept = world.createObject("Kept");
  // This object is marked to survive scene changes, so the failed load must leave it as the only
  // root.
  world.dontDestroyOnLoad(kept);
  manager->loadScene("Failing");
  // The requested load is carried out during a frame, unlike loadNow, which has finished when it
  // returns.
  frame();
  const std::string file = (root / "scenes" / "Failing.json").string();
  EXPECT_EQ(log.errors(),
            std::vector<std::string>{file + ": /Second#Fussy: " + GetParam() + " threw: boom"});
  // Nothing of it remains; what had been created was destroyed with its callbacks.
  for (const char* name : {"/First", "/Second", "/Third", "/MenuRoot"})
    EXPECT_EQ(world.find(name), nullptr) << name;
  EXPECT_EQ(world.roots(), std::vector<SceneObject*>{&kept});
  // Without this check the equality below would also hold if nothing had been created at all.
  EXPECT_GT(gCreated, 0);
  EXPECT_EQ(gDestroyed, gCreated);
  EXPECT_NE(manager->activeSceneName(), "Failing");
  // More frames show that the failed load is not tried again, which would log a second error.
  frames(3);
  EXPECT_EQ(log.errors().size(), 1u);
  // The world goes on: the next load works.
  manager->loadNow("Menu");
  EXPECT_NE(world.find("/MenuRoot"), nullptr);
  EXPECT_EQ(manager->activeSceneName(), "Menu");
}

TEST_P(LoadCallbackFailureTest, ATemplateInstanceFailsWholeAndLeavesOtherDestroysPending) {
  manager->loadNow("Menu");
  SceneObject& doomed = world.createObject("Doomed");
  Ref<SceneObject> doomedRef(&doomed);
  // This destroy is still waiting when the template fails. Cleaning up after the failure must
  // remove only the template's own objects and not carry out the waiting one early.
  world.destroy(doomed);
  try {
    SceneFile::instantiateTemplate(world, "Failing", proj);
    ADD_FAILURE() << "no LoadError";
  } catch (const LoadError& e) {
    EXPECT_EQ(std::string(e.what()),
              std::string("template Failing: /T/C#Fussy: ") + GetParam() + " threw: boom");
  }
  EXPECT_EQ(world.find("/T"), nullptr);
  EXPECT_EQ(gDestroyed, gCreated);
  // Here the error reaches the caller as an exception, so nothing is logged. The scene load above
  // was only requested, so its error went to the log.
  EXPECT_TRUE(log.errors().empty());
  EXPECT_TRUE(doomedRef);  // freed at the end of the frame, as always
  frame();
  EXPECT_FALSE(doomedRef);
  EXPECT_NE(world.find("/MenuRoot"), nullptr);
}

// Both tests run once for each callback, and the lambda puts the callback's name into the test's
// name.
INSTANTIATE_TEST_SUITE_P(Callbacks, LoadCallbackFailureTest,
                         ::testing::Values("onCreate", "onEnable"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zf
