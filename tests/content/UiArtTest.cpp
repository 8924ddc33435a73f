// Every weapon and loot kind shows a picture of its own, and every rank a badge of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/render/Texture.h"
#include "core/scene/Assets.h"

namespace zf {
namespace {

class UiArtTest : public ::testing::Test {
 protected:
  AssetLibrary assets{ZF_CONTENT};

  static Json read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
  }

  // A sprite that loads and paints something solid.
  void expectPicture(const std::string& name, const std::string& who) {
    SCOPED_TRACE(who + ": " + name);
    ASSERT_FALSE(name.empty());
    std::shared_ptr<const Sprite> s;
    try {
      s = assets.get<Sprite>(name);
    } catch (const AssetError& e) {
      FAIL() << e.what();
    }
    int solid = 0;
    for (int y = 0; y < s->texture->height(); ++y)
      for (int x = 0; x < s->texture->width(); ++x)
        solid += s->texture->pixel(x, y).a > 0.9f;
    EXPECT_GT(solid, s->texture->width() * s->texture->height() / 10);
  }
};

TEST_F(UiArtTest, EveryLootKindAndWeaponHasItsOwnIconAndListCard) {
  const std::set<std::string> kinds = {"PickableItem", "PickableAmmo", "AidKit",
                                       "InteractiveWeapon"};
  std::map<std::string, std::string> cards;  // card -> template
  int weapons = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(ZF_CONTENT) / "templates")) {
    const Json t = read(entry.path());
    if (!t.contains("components")) continue;
    for (const Json& c : t["components"]) {
      if (!kinds.count(c.value("type", ""))) continue;
      const std::string name = entry.path().stem().string();
      const std::string card = c.value("icon", "");
      expectPicture(card, name);
      EXPECT_TRUE(cards.emplace(card, name).second) << name << " shares " << card;
      if (c["type"] == "InteractiveWeapon") {
        ++weapons;
        // The weapon panel shows the bare picture, not the card.
        expectPicture(c.value("sprite", ""), name);
        EXPECT_NE(c.value("sprite", ""), card);
      }
    }
  }
  EXPECT_EQ(weapons, 5);
  EXPECT_EQ(cards.size(), 5u + 12u);  // the weapons, three helmets, three bags, five boxes, kits
}

TEST_F(UiArtTest, EveryRankHasABadgeOfItsOwn) {
  const Json menu = read(std::filesystem::path(ZF_CONTENT) / "scenes" / "Menu.json");
  std::set<std::string> badges;
  for (const Json& o : menu["objects"])
    for (const Json& c : o.value("components", Json::array()))
      if (c.value("type", "") == "MainMenu")
        for (const Json& b : c["LevelSprite"]) {
          expectPicture(b.get<std::string>(), "LevelSprite");
          badges.insert(b.get<std::string>());
        }
  EXPECT_EQ(badges.size(), 11u);  // ranks 0 to 10
}

}  // namespace
}  // namespace zf
