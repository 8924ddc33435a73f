/*
 * Builds scenes from JSON text and checks the resulting object tree, field values, references and
 * error messages. The fixture writes template files into a temporary content folder, and build()
 * hands the scene text to the loader together with a project read afresh from that folder, so a
 * template must be written before the scene that uses it. Door is the component under test: its
 * registered fields cover a number, a list, an event and references to an object and to a
 * component. Failing input has to surface as a LoadError that names the object at fault and has to
 * leave the world as it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "core/object/Event.h"
#include "core/object/Reflection.h"
#include "core/scene/LoadError.h"

namespace zf {

namespace {

// created, knocks and seenTarget are not registered, so a scene file cannot set them; they change
// when the code of Door runs, which makes them evidence of what the loader called and when.
class Door : public Behaviour {
  ZF_COMPONENT(Door, Behaviour)
 public:
  float openTime = 1;
  int created = 0;
  Ref<SceneObject> target;
  Ref<Door> partner;
  std::vector<int> codes;
  Event<> opened;
  int knocks = 0;
  void Knock(int n) { knocks += n; }
  void onCreate() override {
    ++created;
    // Fields are set and references resolved before onCreate.
    seenTarget = static_cast<bool>(target);
  }
  // Records whether target already pointed at an object when onCreate ran; a Door without a target
  // keeps it false.
  bool seenTarget = false;
};

}  // namespace

// The names given here are the keys a scene file must use. A key that is not listed, such as
// "width", is refused as an unknown field, and an event can name Knock because it is registered as
// a method.
ZF_REGISTER(Door) {
  r.field("openTime", &Door::openTime)
      .field("target", &Door::target)
      .field("partner", &Door::partner)
      .field("codes", &Door::codes)
      .field("opened", &Door::opened);
  r.method("Knock", &Door::Knock);
}

namespace {

class SceneFileTest : public test::ContentTest {
 protected:
  // The name "scene.json" is passed as plain text for error messages, which is why the expected
  // fragments below begin with it. A LoadError from the loader passes straight through to the
  // test.
  std::vector<SceneObject*> build(const std::string& text) {
    return SceneFile::build(world, Json::parse(text), "scene.json", project());
  }
};

// The text uses each form of reference path: "./Hinge" starts at the object itself, ".." is its
// parent, "/Shed/Frame" starts at the scene root, and "#Door" picks a component. House refers to
// Shed, which is listed after it, so references can resolve only once all the objects exist.
TEST_F(SceneFileTest, BuildsObjectsComponentsAndReferences) {
  build(R"({"objects": [
    {"name": "House", "tag": "Ground", "layer": "Ignore Shot", "position": [1, 2, 3],
     "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "Door", "openTime": 2.5, "target": "./Hinge", "codes": [1, 2],
                     "partner": "/Shed/Frame#Door",
                     "opened": [{"target": "/Shed/Frame", "method": "Knock", "arg": 3}]}],
     "children": [{"name": "Hinge", "active": false, "position": [0, 0, 1]}]},
    {"name": "Shed", "children": [{"name": "Frame", "components": [{"type": "Door", "target": ".."}]}]}
  ]})");
  SceneObject* house = world.find("/House");
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->tag, "Ground");
  // "Ignore Shot" is a layer name, which the fixture's project.json maps to number 10.
  EXPECT_EQ(house->layer(), 10);
  Door* door = house->getComponent<Door>();
  ASSERT_NE(door, nullptr);
  EXPECT_FLOAT_EQ(door->openTime, 2.5f);
  EXPECT_EQ(door->codes, (std::vector<int>{1, 2}));
  Transform* hinge = house->transform().find("Hinge");
  ASSERT_NE(hinge, nullptr);
  EXPECT_FALSE(hinge->object().activeSelf());
  EXPECT_EQ(door->target.get(), &hinge->object());
  // House stands at x = 1 and the local offset of 1 along z becomes 2 along x, so 1 + 2 = 3.
  EXPECT_NEAR(hinge->position().x, 3.0f, 1e-4f);  // forward of House is +X, scaled by 2
  Door* frame = world.find("/Shed/Frame")->getComponent<Door>();
  EXPECT_EQ(door->partner.get(), frame);
  EXPECT_EQ(frame->target.get(), world.find("/Shed"));
  EXPECT_EQ(door->created, 1);
  EXPECT_TRUE(door->seenTarget);
  // The binding names the object and not a component, so Knock has to be found on the Door that
  // Frame holds. The "arg" of 3 reaches it as n, taking knocks from 0 to 3.
  door->opened.invoke();
  EXPECT_EQ(frame->knocks, 3);
}

// G1 changes its copy of the template in three ways: a component entry, an added child and a patch
// addressed by path below the root. G2 takes the template as it is, which shows that the changes
// to G1 stay with G1.
TEST_F(SceneFileTest, TemplatesWithOverridesPatchesAndTemplateRootPaths) {
  write("templates/Guard.json", R"({"name": "Guard", "tag": "Enemy",
    "components": [{"type": "Door", "openTime": 7, "target": "/Head"}],
    "children": [{"name": "Head", "children": [{"name": "Eye"}]}]})");
  build(R"({"objects": [
    {"template": "Guard", "name": "G1", "position": [5, 0, 0],
     "components": [{"type": "Door", "codes": [9]}],
     "children": [{"name": "Hat"}],
     "patch": {"Head/Eye": {"active": false, "components": [{"type": "Door", "target": "/G2"}]}}},
    {"template": "Guard", "name": "G2"}
  ]})");
  SceneObject* g1 = world.find("/G1");
  ASSERT_NE(g1, nullptr);
  EXPECT_EQ(g1->tag, "Enemy");
  Door* d = g1->getComponent<Door>();
  EXPECT_FLOAT_EQ(d->openTime, 7);  // from the template
  // The scene's Door entry sets codes on the Door from the template, so openTime keeps 7 beside
  // the new list.
  EXPECT_EQ(d->codes, (std::vector<int>{9}));
  EXPECT_EQ(d->target.get(), &g1->transform().find("Head")->object());  // "/" = the template root
  EXPECT_NE(g1->transform().find("Hat"), nullptr);
  SceneObject& eye = g1->transform().find("Head/Eye")->object();
  EXPECT_FALSE(eye.activeSelf());
  EXPECT_EQ(eye.getComponent<Door>()->target.get(), world.find("/G2"));  // the scene's own path
  // Each instance resolves the template's "/Head" inside itself; G2 must point at its own Head,
  // not at the one under G1.
  EXPECT_EQ(world.find("/G2")->getComponent<Door>()->target.get(),
            &world.find("/G2")->transform().find("Head")->object());
}

// Dressed has no Core of its own; it comes from Base. Both templates write "/Core", and both must
// reach the Core inside D.
TEST_F(SceneFileTest, TemplateOfATemplateKeepsBothTemplatesPaths) {
  write("templates/Base.json",
        R"({"name": "Base", "components": [{"type": "Door", "target": "/Core"}],
    "children": [{"name": "Core"}]})");
  write("templates/Dressed.json", R"({"template": "Base", "name": "Dressed",
    "children": [{"name": "Hat", "components": [{"type": "Door", "target": "/Core"}]}]})");
  // The second object, also called Core, is a decoy: if a template's path were resolved from the
  // scene root, the Doors would point at this one.
  build(R"({"objects": [{"template": "Dressed", "name": "D"}, {"name": "Core"}]})");
  SceneObject* d = world.find("/D");
  ASSERT_NE(d, nullptr);
  Transform* core = d->transform().find("Core");
  EXPECT_EQ(d->getComponent<Door>()->target.get(), &core->object());
  EXPECT_EQ(d->transform().find("Hat")->object().getComponent<Door>()->target.get(),
            &core->object());
}

TEST_F(SceneFileTest, BrokenFilesAreRefusedWithOneLineAndLeaveNothing) {
  // This template names itself, so expanding it would never end without a limit on nesting depth.
  write("templates/Loop.json", R"({"template": "Loop"})");
  // The fragment is searched for anywhere in the message, so a case can give just the part that
  // matters to it.
  struct Case {
    const char* text;
    const char* fragment;
  };
  // Some cases guard one particular check. 4294967296 is 2 to the power 32 and would turn into
  // layer 0 if it were narrowed to 32 bits before the range test. "../project" would lead from the
  // templates folder to the project.json that does exist, so the name itself must be refused. In
  // the nested case the message says /A/B, the object that holds the fault, not the root above it.
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "scene.json: /A: component \"Nope\": unknown class"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Door", "width": 1}]}]})",
       "scene.json: /A: Door.width: unknown field"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Door", "openTime": "slow"}]}]})",
       "scene.json: /A: Door.openTime: expected a number"},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Door", "target": "/Ghost"}]}]}]})",
       "scene.json: /A/B: Door.target: reference \"/Ghost\" names no object"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Door", "partner": "/A#Transform"}]}]})",
       "scene.json: /A: Door.partner: reference \"/A#Transform\": a Transform is not a Door"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Door", "partner": "/A#NoType"}]}]})",
       "scene.json: /A: Door.partner: reference \"/A#NoType\": there is no class \"NoType\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Door", "target": "/A#NoType"}]}]})",
       "scene.json: /A: Door.target: reference \"/A#NoType\": there is no class \"NoType\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Door", "target": "/A#Rigidbody"}]}]})",
       "scene.json: /A: Door.target: reference \"/A#Rigidbody\": the object has no Rigidbody"},
      {R"({"objects": [{"name": "A", "colour": "red"}]})", "scene.json: /A: colour: unknown key"},
      {R"({"objects": [{"name": "A", "tag": "Wizard"}]})", "tag: \"Wizard\" is not a tag"},
      {R"({"objects": [{"name": "A", "layer": 40}]})", "layer: 40 is neither"},
      {R"({"objects": [{"name": "A", "layer": 4294967296}]})", "layer: 4294967296 is neither"},
      {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "/A: position: expected [x, y, z]"},
      {R"({"objects": [{"template": "Missing"}]})", "no template \"Missing\""},
      {R"({"objects": [{"template": "../project"}]})", "expected a template name"},
      {R"({"objects": [{"template": "Loop"}]})", "nest too deep"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Door", "opened": [{"target": "/A", "method": "Fly"}]}]}]})",
       "no operation \"Fly\""},
  };
  // One past the most components an object may hold: its template's 1000 Doors, patched by the
  // scene's first 1000 entries, and 25 more.
  const auto doors = [](int count) {
    // A comma goes before each entry but the first, so doors(2) gives two entries with one comma
    // between them.
    std::string list;
    for (int i = 0; i < count; ++i)
      list += std::string(i ? "," : "") + R"({"type": "Door"})";
    return list;
  };
  write("templates/Crowded.json", R"({"name": "Crowded", "components": [)" + doors(1000) + "]}");
  const std::string many =
      R"({"objects": [{"template": "Crowded", "name": "Crowded", "components": [)" + doors(1025) +
      "]}]}";
  // Case holds a bare pointer, so the string behind it must live until the loop below has
  // finished.
  const Case tooMany{many.c_str(), "/Crowded: components: more than 1024 on one object"};
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.push_back(tooMany);
  for (const auto& c : all) {
    // The world is not emptied between cases and the Keep objects pile up, so the count is
    // compared with its value at the start of the pass and not with a fixed number.
    const std::size_t before = world.objectCount();
    try {
      // A valid scene goes in first, so that a failed build is shown to remove its own objects and
      // leave those that were there before.
      build(std::string(R"({"objects": [{"name": "Keep"}]})"));
      build(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const LoadError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
      EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    }
    EXPECT_EQ(world.objectCount(), before + 1) << c.text;  // only "Keep" was added
  }
}

// Each level of templates patches the component the level below holds: a Door added by the outer
// template and overridden by the scene stays one Door; two entries of one class in one list are
// two components.
TEST_F(SceneFileTest, OverridesPatchWhatInnerTemplatesHold) {
  write("templates/Body.json", R"({"name": "Body", "components": [{"type": "Door"}]})");
  write("templates/Actor.json", R"({"template": "Body", "name": "Actor",
    "components": [{"type": "Door", "openTime": 3}]})");
  // Body supplies a plain Door and Actor sets its openTime to 3. The first entry here patches that
  // same Door with codes [4]; the second finds no further Door to patch and adds one with openTime
  // 5.
  build(R"({"objects": [{"template": "Actor", "name": "A",
    "components": [{"type": "Door", "codes": [4]}, {"type": "Door", "openTime": 5}]}]})");
  SceneObject* a = world.find("/A");
  ASSERT_NE(a, nullptr);
  const auto doors = a->getComponents<Door>();
  // Order matters to the checks below: the Door that came through the templates is first, the
  // added one second.
  ASSERT_EQ(doors.size(), 2u);
  EXPECT_FLOAT_EQ(doors[0]->openTime, 3);
  EXPECT_EQ(doors[0]->codes, (std::vector<int>{4}));
  EXPECT_FLOAT_EQ(doors[1]->openTime, 5);
}

TEST_F(SceneFileTest, MalformedJsonNamesTheFile) {
  // The text breaks off inside an object, so parsing fails before any key can be checked.
  write("scenes/1.json", R"({"objects": [ {"name": )");
  Scene& s = world.createScene("1", 1);
  try {
    // Unlike build(), this reads a file from disk and fills a scene made beforehand, so the
    // message carries the name of the file.
    SceneFile::load(world, s, (root / "scenes/1.json").string(), project());
    FAIL();
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("1.json: not valid JSON"), std::string::npos);
  }
}

}  // namespace
}  // namespace zf
