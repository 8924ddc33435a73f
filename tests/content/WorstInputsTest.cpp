// The worst content inputs found by mutating the content folder: each is refused with one line
// naming the file, and nothing of the scene remains.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/scene/Assets.h"
#include "core/scene/LoadError.h"
#include "core/scene/Project.h"
#include "core/scene/SceneFile.h"
#include "core/scene/SceneManager.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

namespace fs = std::filesystem;

// Writes `open` `levels` times, then `inner` once, then `close` `levels` times: nested("[", "0",
// "]", 3) gives [[[0]]]. The text grows in plain loops, so a depth of 100,000 needs no recursion
// here.
std::string nested(const std::string& open, const std::string& inner, const std::string& close,
                   int levels) {
  std::string out;
  for (int i = 0; i < levels; ++i)
    out += open;
  out += inner;
  for (int i = 0; i < levels; ++i)
    out += close;
  return out;
}

// A copy of the content folder, one file of it replaced per case.
class WorstInputsTest : public test::TestWorld {
 protected:
  // `root` is initialised from `tmp`, so `tmp` has to stay declared above it.
  test::TempDir tmp{"zf-worst"};
  const fs::path root = tmp.path();
  // Built on the base class's world, which is constructed before this member and destroyed after
  // it.
  std::unique_ptr<BulletPhysicsServer> physics = std::make_unique<BulletPhysicsServer>(world);

  void SetUp() override { reset(); }
  // Puts back an unspoilt copy of the content. SetUp calls it once per test, and the table test
  // again for each case, so one case's damage never reaches the next. The old folder goes first
  // because fs::copy, with only the recursive option, fails on files that already exist.
  void reset() {
    fs::remove_all(root);
    fs::copy(test::sourceContent(), root, fs::copy_options::recursive);
    engine.assets().setContentRoot(root.string());
    // The world outlives a reset, so templates cached from an earlier case could otherwise be used
    // in place of the file this case replaces.
    SceneFile::clearTemplateCache(world);
  }
  std::string read(const std::string& rel) {
    std::ifstream in(root / rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void write(const std::string& rel, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before a load reads it.
    std::ofstream(root / rel, std::ios::binary | std::ios::trunc) << text;
  }
  // Loads SCENE as the program does; the refusal's line, or "" when it loaded.
  std::string refusal(const std::string& scene) {
    // The project is read anew on each call, since a case may have replaced project.json. Only a
    // LoadError counts as a refusal; another kind of exception leaves this function and fails the
    // test.
    try {
      const Project project = Project::load(root.string());
      SceneManager scenes(world, project);
      scenes.loadNow(scene);
      return "";
    } catch (const LoadError& e) {
      return e.what();
    }
  }
};

TEST_F(WorstInputsTest, EachIsRefusedWithOneLineNamingTheFile) {
  const std::string home = read("scenes/Home.json");
  const std::string level = read("scenes/1.json");
  const std::string objects = R"({"objects": [)";
  struct Case {
    const char* name;
    const char* file;  // replaced, or removed when `text` is null
    std::string text;
    // Text the refusal must contain, not the whole message.
    const char* fragment;
  };
  // The truncated texts are cut from the whole copy SetUp made, as the table is filled before the
  // loop replaces a file.
  const Case cases[] = {
      {"100,000 nested arrays", "scenes/Home.json",
       objects + R"({"name": "A", "position": )" + nested("[", "0", "]", 100000) + "}]}",
       "Home.json: nested deeper than 64 levels"},
      {"50,000 nested children", "scenes/Home.json",
       objects + nested(R"({"name": "A", "children": [)", R"({"name": "B"})", "]}", 50000) + "]}",
       "Home.json: nested deeper than 64 levels"},
      {"a template nested 100,000 deep", "templates/Tracer.json",
       nested(R"({"children": [)", "{}", "]}", 100000), "Tracer.json: nested deeper"},
      {"NaN", "scenes/Home.json", objects + R"({"name": "A", "position": [NaN, 0, 0]}]})",
       "Home.json: not valid JSON"},
      {"a number beyond a double", "scenes/Home.json",
       objects + R"({"name": "A", "position": [1e999, 0, 0]}]})",
       "Home.json: not valid JSON: number overflow"},
      {"a scale beyond a float", "scenes/Home.json",
       objects + R"({"name": "A", "scale": [1e39, 1, 1]}]})", "Home.json: /A: scale:"},
      {"a truncated scene", "scenes/1.json", level.substr(0, level.size() / 2),
       "1.json: not valid JSON"},
      {"an empty scene", "scenes/Home.json", "", "Home.json: not valid JSON"},
      {"a truncated animator", "animators/Character.json",
       read("animators/Character.json").substr(0, 300), "Character.json: not valid JSON"},
      {"a truncated template", "templates/Player.json",
       read("templates/Player.json").substr(0, 500), "Player.json: not valid JSON"},
      {"invalid JSON in textures.json", "assets/textures.json",
       "{\"icons\": ", "textures.json: not valid JSON"},
      {"sprites.json deleted", "assets/sprites.json", "", "unknown sprites"},
      {"project.json without a build list", "project.json", R"({"tags": ["Player"]})",
       "project.json: build: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    const std::size_t before = world.objectCount();
    // Empty text has two meanings: under assets/ the file is removed, as for sprites.json, while
    // elsewhere an empty file is written, as for the empty scene.
    if (c.text.empty() && std::string(c.file).starts_with("assets/"))
      fs::remove(root / c.file);
    else
      write(c.file, c.text);
    // A scene file is loaded by its own name, scenes/Home.json as "Home"; damage to other files is
    // met by loading scene "1".
    const std::string scene =
        std::string(c.file).starts_with("scenes/") ? fs::path(c.file).stem().string() : "1";
    const std::string what = refusal(scene);
    // A load that succeeds returns "", which holds no fragment, so accepted input fails here too.
    EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
    EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    if (std::string(c.file) != "project.json") {
      EXPECT_EQ(world.objectCount(), before);
    }
  }
}

// A tree built in code is not bounded by the JSON reader: the scene reader's own limit holds.
TEST_F(WorstInputsTest, ObjectsNestedBeyondTheLimitAreRefused) {
  Json deepest = Json{{"name", "Leaf"}};
  // Each turn wraps the tree in one more parent: 300 around the leaf make 301 levels, past the
  // limit of 256. Moving the child in avoids copying the whole tree every turn.
  for (int i = 0; i < 300; ++i)
    deepest = Json{{"name", "N"}, {"children", Json::array({std::move(deepest)})}};
  const Project project = Project::load(root.string());
  try {
    // "deep.json" is only the name to report; no such file is written.
    SceneFile::build(world, Json{{"objects", Json::array({deepest})}}, "deep.json", project);
    ADD_FAILURE() << "accepted";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("deep.json: /N/N"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("objects nest deeper than 256 levels"), std::string::npos);
  }
  // No scene was loaded before the build, so the count must be zero: objects made before the limit
  // was met may not stay.
  EXPECT_EQ(world.objectCount(), 0u);
}

}  // namespace
}  // namespace zf
