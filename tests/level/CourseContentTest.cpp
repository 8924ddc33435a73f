// The generated courses and hints of the levels, read as files: what the switches and hint
// volumes assume of their scene holds (one boss a stage, a chain of hidden stages ending in the
// end switch, triggers the player's probes and shots pass, a panel with a label).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "support/SourceTree.h"

namespace zf::test {
namespace {

using nlohmann::json;

// Every object of the scene by its path from the roots.
void index(const json& o, const std::string& parent, std::map<std::string, json>& out) {
  // Root objects come in with an empty parent, so a child "Stage1" of the root "Course" is stored
  // as "/Course/Stage1". Siblings of the same name share a path, and the later one replaces the
  // earlier.
  const std::string path = parent + "/" + o.value("name", "");
  out[path] = o;
  for (const json& c : o.value("children", json::array()))
    index(c, path, out);
}

// The result points into `o`, so it holds only as long as that object does. Null means that no
// component has this type, and the callers assert on it before they read a field.
const json* component(const json& o, const std::string& type) {
  if (!o.contains("components")) return nullptr;
  for (const json& c : o["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

// "/A/B#x" gives "/A/B". Without a '#', find returns npos and the whole string is kept.
std::string objectOf(const std::string& ref) {
  return ref.substr(0, ref.find('#'));
}

TEST(CourseContentTest, EveryCourseChainsItsStagesToTheEndSwitchWithOneBossEach) {
  std::set<int> withCourse;
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::ifstream in(sourceContent() / "scenes" / (std::to_string(level) + ".json"));
    const json scene = json::parse(in);
    std::map<std::string, json> objects;
    for (const json& o : scene["objects"])
      index(o, "", objects);
    // A level without a course is passed over here; the comparison of `withCourse` at the end
    // catches one that has lost its course.
    if (!objects.count("/Course")) continue;
    withCourse.insert(level);

    std::string at = "/Course/Stage1";
    int stages = 0;
    for (;; ++stages) {
      SCOPED_TRACE(at);
      // Checked before the lookup, because operator[] would add a null entry for a missing path.
      ASSERT_TRUE(objects.count(at));
      const json& o = objects[at];
      const json* sw = component(o, "InteractiveSwitch");
      ASSERT_TRUE(sw);
      ASSERT_TRUE(component(o, "BoxCollider"));
      EXPECT_TRUE((*component(o, "BoxCollider"))["isTrigger"].get<bool>());
      EXPECT_EQ(o.value("layer", ""), "Ignore Raycast");
      EXPECT_EQ(sw->value("startVisible", false), stages == 0);
      EXPECT_EQ(sw->value("timeTrial", false), stages == 0);
      // The break skips ++stages, so `stages` counts the stages before the end switch: Stage1, a
      // second stage and the end give 2.
      if (sw->value("levelEnd", false)) {
        EXPECT_TRUE(sw->value("targets", json::array()).empty());
        break;
      }
      int bosses = 0, minions = 0;
      for (const json& t : (*sw)["targets"]) {
        const std::string path = objectOf(t.get<std::string>());
        ASSERT_TRUE(objects.count(path)) << path;
        const json* dummy = component(objects[path], "TargetDummy");
        ASSERT_TRUE(dummy) << path;
        (dummy->value("boss", false) ? bosses : minions)++;
        EXPECT_EQ(dummy->value("dead", false), stages > 0) << "later stages lie until touched";
      }
      EXPECT_EQ(bosses, 1);
      EXPECT_GE(minions, 2);
      ASSERT_TRUE(sw->contains("nextStage"));
      at = objectOf((*sw)["nextStage"].get<std::string>());
    }
    EXPECT_GE(stages, 2);

    ASSERT_TRUE(objects.count("/Hints"));
    for (const json& hint : objects["/Hints"]["children"]) {
      const json* h = component(hint, "HintManagement");
      ASSERT_TRUE(h);
      EXPECT_EQ(hint.value("layer", ""), "Ignore Raycast");
      EXPECT_FALSE(h->value("message", "").empty());
      // Used whole as a path, so the reference must name the panel object itself, with no '#'
      // part.
      const std::string panel = (*h)["InfoUI"].get<std::string>();
      ASSERT_TRUE(objects.count(panel + "/Text")) << panel;
      EXPECT_FALSE(objects[panel].value("active", true)) << "hidden until a hint shows";
    }
  }
  EXPECT_EQ(withCourse, (std::set<int>{1, 3}));
}

}  // namespace
}  // namespace zf::test
