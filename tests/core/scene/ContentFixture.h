#pragma once
// A content folder in a temporary directory: project.json, scenes and templates written by the
// test, loaded through the real loader.
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/scene/Project.h"
#include "core/scene/SceneFile.h"
#include "core/scene/SceneManager.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace zf::test {

class ContentTest : public TestWorld {
 protected:
  TempDir tmp{"zf-content"};
  const std::filesystem::path root = tmp.path();

  void SetUp() override {
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "templates");
    write("project.json", R"({"build": ["Menu", "1", "2"], "tags": ["Enemy", "Ground"],
                              "layers": {"2": "Ignore Raycast", "10": "Ignore Shot"}})");
  }
  void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
  Project project() { return Project::load(root.string()); }
};

}  // namespace zf::test
