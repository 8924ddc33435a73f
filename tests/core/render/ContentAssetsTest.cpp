/*
 * Loads the shipped content through AssetLibrary: makeAll() takes the names from the JSON file of
 * one kind and asks the library for each, so a new entry is covered without a change here.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "RenderTestWorld.h"
#include "core/render/Material.h"
#include "core/render/Mesh.h"
#include "core/render/Texture.h"
#include "core/scene/Assets.h"

namespace zf {
namespace {

// Every mesh, material, texture and sprite the game ships is made without an error.
class ContentAssetsTest : public ::testing::Test {
 protected:
  AssetLibrary assets{test::sourceContent().string()};

  template <class T>
  void makeAll(const char* kind) {
    std::ifstream in(test::sourceContent() / "assets" / (std::string(kind) + ".json"));
    ASSERT_TRUE(in) << kind;
    const Json entries = Json::parse(in);
    // An empty file would let the loop below pass without making anything.
    ASSERT_FALSE(entries.empty()) << kind;
    for (const auto& [name, description] : entries.items()) {
      // Caught per entry, so one broken asset does not hide the errors of those after it.
      try {
        EXPECT_TRUE(assets.get<T>(name)) << name;
      } catch (const AssetError& e) {
        ADD_FAILURE() << e.what();
      }
    }
  }
};

TEST_F(ContentAssetsTest, EveryAssetOfTheGameIsMade) {
  makeAll<Mesh>("meshes");
  makeAll<Material>("materials");
  makeAll<Texture>("textures");
  makeAll<Sprite>("sprites");
}

}  // namespace
}  // namespace zf
