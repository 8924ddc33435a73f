// The HUD's reading of the player's health: the fill's colour by what is left, the percentage
// rounded up, and the armour bar against the strongest helmet.
#include <gtest/gtest.h>

#include "core/ui/Image.h"
#include "core/ui/Slider.h"
#include "core/ui/Text.h"
#include "health/HealthHud.h"
#include "support/game/ArsenalWorld.h"

namespace zf::test {
namespace {

// Builds the HUD by hand: an object with the fill, two texts and the slider as children, wired to
// the component before the first frame runs. The player's health comes from the base fixture's
// spawn.
class HealthHudTest : public ArsenalWorld {
 protected:
  HealthHud* hud = nullptr;
  Image* fill = nullptr;
  Text *healthText = nullptr, *armourText = nullptr;
  Slider* armourBar = nullptr;
  void SetUp() override {
    spawn();
    SceneObject& o = world.createObject("Vitals");
    fill = &world.createObject("Fill", &o.transform()).addComponent<Image>();
    healthText = &world.createObject("HealthText", &o.transform()).addComponent<Text>();
    armourText = &world.createObject("Points", &o.transform()).addComponent<Text>();
    armourBar = &world.createObject("Bar", &o.transform()).addComponent<Slider>();
    hud = &o.addComponent<HealthHud>();
    hud->healthFill = fill;
    hud->healthText = healthText;
    hud->armourText = armourText;
    hud->armourBar = armourBar;
  }
};

TEST_F(HealthHudTest, ColoursTheBarByWhatIsLeftAndShowsTheArmour) {
  struct Case {
    float health, armour;
    const char* percent;
    // A pointer to the HUD's own colour field, so the table names which colour applies and does
    // not depend on its value.
    Color HealthHud::*colour;
    float armourBar;
    const char* points;
  };
  // 100 health make one percent, rounded up: 5001 is 50.01 and shows 51. Exactly half is already
  // hurt and exactly a quarter already critical. The armour bar is a share of 200, so 29.5 fills
  // 0.1475 of it while the text rounds up to 30. Negative health or armour shows as 0.
  const Case cases[] = {
      {10000, 0, "100", &HealthHud::healthyColor, 0, "0"},
      {5001, 200, "51", &HealthHud::healthyColor, 1, "200"},
      {5000, 100, "50", &HealthHud::hurtColor, 0.5f, "100"},
      {2500, 29.5f, "25", &HealthHud::criticalColor, 29.5f / 200, "30"},
      {0.5f, -45, "1", &HealthHud::criticalColor, 0, "0"},  // armour below 0 after a hit
      {-20, 0, "0", &HealthHud::criticalColor, 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    health->CurHealth = c.health;
    health->ExtraHelth = c.armour;
    // A single frame must be enough for the HUD to pick up both values.
    frame();
    EXPECT_EQ(healthText->text, c.percent);
    EXPECT_EQ(fill->color, hud->*c.colour);
    EXPECT_FLOAT_EQ(armourBar->value(), c.armourBar);
    EXPECT_EQ(armourText->text, c.points);
  }
}

}  // namespace
}  // namespace zf::test
