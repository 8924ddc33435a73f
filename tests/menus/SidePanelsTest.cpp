// The sign-in, stamina and prize-wheel panels against a clock the test sets: the seven-day
// cycle, the stamina refill, the wheel's weights, and coins that land in the loaded record.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "MenuWorld.h"
#include "core/math/Random.h"
#include "core/time/WallClock.h"
#include "match/record/SavePlayerData.h"
#include "menus/HostPanel.h"
#include "menus/SignInPanel.h"
#include "menus/StaminaPanel.h"
#include "menus/WheelPanel.h"

namespace zf::test {
namespace {

class TestClock final : public WallClock {
 public:
  std::int64_t ticks = 0;
  int offset = 8 * 3600;
  std::int64_t nowTicks() const override { return ticks; }
  int utcOffsetSeconds(std::int64_t) const override { return offset; }
  // Sets the clock to a local date and time.
  void setLocal(int y, int mo, int d, int h = 12, int mi = 0) {
    ticks = DateTime::civil(y, mo, d, h, mi).ticks - offset * DateTime::kTicksPerSecond;
  }
  std::int64_t localMs() const { return local(ticks).ticks / 10'000; }
};

constexpr std::int64_t kMinuteMs = 60'000;

class SidePanelsTest : public MenuWorld {
 protected:
  TestClock clock;
  SidePanelsTest() {
    engine.setWallClock(clock);
    clock.setLocal(2026, 3, 1);
  }
  template <class T>
  T& panel(const std::string& name) {
    return world.createObject(name).addComponent<T>();
  }
  void storeStamina(int points, std::int64_t beforeMs) {
    store.setInt("TiLiFirst", 1);
    store.setInt("TiLi", points);
    store.setString("beforeTime", std::to_string(beforeMs));
  }
};

TEST_F(SidePanelsTest, SevenDailySignInsPayFiveToThirtyFiveThenACycleStartsAgain) {
  auto& signIn = panel<SignInPanel>("SignIn");
  int total = 0;
  for (int day = 1; day <= 7; ++day) {
    clock.setLocal(2026, 3, day, 9);
    EXPECT_EQ(signIn.SignIn(), 5 * day) << "day " << day;
    clock.setLocal(2026, 3, day, 23, 59);
    EXPECT_EQ(signIn.SignIn(), 0) << "second sign-in on day " << day;
    total += 5 * day;
    EXPECT_EQ(store.getInt("DAY"), day);
    EXPECT_EQ(store.getInt("WEEK"), day);
  }
  EXPECT_EQ(store.getInt("Coin"), total);
  clock.setLocal(2026, 3, 8);
  EXPECT_EQ(signIn.SignIn(), 5);
  EXPECT_EQ(store.getInt("WEEK"), 1);
  // A missed day does not break the cycle; a new month is a new day.
  clock.setLocal(2026, 4, 1);
  EXPECT_EQ(signIn.SignIn(), 10);
  EXPECT_EQ(store.getInt("Coin"), total + 15);
}

TEST_F(SidePanelsTest, TheDayCellsShowTakenAndNext) {
  auto& signIn = panel<SignInPanel>("SignIn");
  for (int i = 0; i < 7; ++i)
    signIn.Days.emplace_back(&text("Day" + std::to_string(i)));
  signIn.StatusText = &text("Status");
  signIn.SignIn();
  EXPECT_EQ(signIn.Days[0]->text, "DAY 1\n+5\nTAKEN");
  EXPECT_EQ(signIn.Days[1]->text, "DAY 2\n+10\n");
  EXPECT_EQ(signIn.StatusText->text, "Signed in today. Come back tomorrow!");
  clock.setLocal(2026, 3, 2);
  signIn.onEnable();
  EXPECT_EQ(signIn.Days[1]->text, "DAY 2\n+10\nNEXT");
  EXPECT_EQ(signIn.StatusText->text, "Sign in for +10 coins");
}

TEST_F(SidePanelsTest, StaminaComesBackAPointEveryTwoMinutesUpToTen) {
  struct Case {
    int points;
    std::int64_t agoMs;
    int shown;
    int secondsToNext;
  } cases[] = {
      {3, 7 * kMinuteMs, 6, 60},
      {3, 0, 3, 120},
      {0, 119'500, 0, 1},
      {3, 14 * kMinuteMs, 10, 0},
      {9, 2 * kMinuteMs, 10, 0},
      {3, 100 * kMinuteMs, 10, 0},
      {15, 0, 10, 0},
      {3, -60 * kMinuteMs, 3, 120},
  };
  auto& stamina = panel<StaminaPanel>("Stamina");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.points << " points, " << c.agoMs << " ms ago");
    storeStamina(c.points, clock.localMs() - c.agoMs);
    EXPECT_EQ(stamina.secondsToNext(), c.secondsToNext);
    EXPECT_EQ(stamina.Refresh(), c.shown);
    EXPECT_EQ(stamina.TiLi, c.shown);
    EXPECT_EQ(store.getInt("TiLi"), c.shown);
    EXPECT_EQ(stamina.secondsToNext(), c.secondsToNext);
  }
  // After settling the count goes on from where it was: one more minute gives the seventh point.
  storeStamina(3, clock.localMs() - 7 * kMinuteMs);
  stamina.Refresh();
  clock.ticks += 60 * DateTime::kTicksPerSecond;
  EXPECT_EQ(stamina.Refresh(), 7);
  EXPECT_EQ(stamina.secondsToNext(), 120);
}

TEST_F(SidePanelsTest, StaminaStartsFullOnceAndABrokenClockValueKeepsThePoints) {
  auto& stamina = panel<StaminaPanel>("Stamina");
  stamina.TiLiText = &text("Points");
  stamina.TimeText = &text("Time");
  EXPECT_EQ(stamina.Refresh(), 10);
  EXPECT_EQ(store.getInt("TiLiFirst"), 1);
  EXPECT_EQ(store.getString("beforeTime"), std::to_string(clock.localMs()));
  EXPECT_EQ(stamina.TiLiText->text, "10/10");
  EXPECT_EQ(stamina.TimeText->text, "FULL");

  store.setInt("TiLi", 4);
  store.setString("beforeTime", "soon");
  EXPECT_EQ(stamina.Refresh(), 4);
  EXPECT_TRUE(log.contains("beforeTime is no number"));
  EXPECT_EQ(stamina.TimeText->text, "+1 in 2:00");
  clock.ticks += 125 * DateTime::kTicksPerSecond;
  EXPECT_EQ(stamina.Refresh(), 5);
  EXPECT_EQ(stamina.TimeText->text, "+1 in 1:55");
}

TEST_F(SidePanelsTest, TheWheelsDrawFollowsItsWeights) {
  int total = 0;
  for (std::size_t i = 0; i < WheelPanel::kPrizes.size(); ++i) {
    EXPECT_EQ(WheelPanel::kPrizes[i].coins, 5 * static_cast<int>(i + 1));
    if (i > 0) {
      EXPECT_LT(WheelPanel::kPrizes[i].weight, WheelPanel::kPrizes[i - 1].weight);
    }
    total += WheelPanel::kPrizes[i].weight;
  }
  constexpr int kDraws = 40'000;
  std::map<int, int> seen;
  for (int seed = 0; seed < kDraws; ++seed) {
    Rng random(static_cast<uint64_t>(seed));
    ++seen[WheelPanel::draw(random)];
  }
  for (std::size_t i = 0; i < WheelPanel::kPrizes.size(); ++i) {
    const double expected = static_cast<double>(WheelPanel::kPrizes[i].weight) / total;
    // About four standard deviations of the largest share.
    EXPECT_NEAR(static_cast<double>(seen[static_cast<int>(i)]) / kDraws, expected, 0.01)
        << "slot " << i;
  }
}

TEST_F(SidePanelsTest, ASpinCostsOneStaminaPointAndTheLightLandsOnThePrize) {
  auto& wheel = panel<WheelPanel>("Wheel");
  for (int i = 0; i < 8; ++i)
    wheel.Slots.emplace_back(&world.createObject("Slot" + std::to_string(i)).addComponent<Image>());
  wheel.ResultText = &text("Result");
  storeStamina(1, clock.localMs());
  const int won = wheel.Spin();
  ASSERT_GT(won, 0);
  EXPECT_EQ(store.getInt("TiLi"), 0);
  EXPECT_EQ(wheel.Spin(), 0) << "a spin while the wheel runs";
  runFor(10);
  EXPECT_FALSE(wheel.spinning);
  EXPECT_EQ(wheel.lit, wheel.landOn);
  EXPECT_EQ(WheelPanel::kPrizes[static_cast<std::size_t>(wheel.landOn)].coins, won);
  EXPECT_EQ(wheel.Slots[static_cast<std::size_t>(wheel.landOn)]->color, (Color{1, 0.85f, 0.2f, 1}));
  EXPECT_EQ(wheel.ResultText->text, "You won " + std::to_string(won) + " coins!");
  EXPECT_EQ(store.getInt("Coin"), won);

  EXPECT_EQ(wheel.Spin(), 0) << "no stamina left";
  EXPECT_EQ(wheel.ResultText->text, "Not enough stamina!");
  EXPECT_EQ(store.getInt("Coin"), won);
}

TEST_F(SidePanelsTest, PrizesAndRewardsLandInTheLoadedRecord) {
  store.setInt("Coin", 100);
  auto& record = world.createObject("PlayerData").addComponent<SavePlayerData>();
  record.load();
  auto& signIn = panel<SignInPanel>("SignIn");
  signIn.CoinText = &text("CoinText");
  auto& wheel = panel<WheelPanel>("Wheel");
  const int reward = signIn.SignIn();
  const int prize = wheel.Spin();
  ASSERT_EQ(reward, 5);
  ASSERT_GT(prize, 0);
  EXPECT_EQ(record.coin, 100 + reward + prize);
  EXPECT_EQ(signIn.CoinText->text, "105");
  // The record saving its balance later (a wardrobe purchase, say) keeps both.
  record.coin -= 50;
  record.SaveCoin();
  EXPECT_EQ(store.getInt("Coin"), 50 + reward + prize);
}

TEST_F(SidePanelsTest, HostPanelsAskTheHostByMethodName) {
  auto& account = panel<HostPanel>("AccountPanel");
  account.Method = "CleanPackageData";
  EXPECT_EQ(hostCalls("CleanPackageData"), 0) << "the panel only asks";
  account.Ask();
  frame();
  EXPECT_EQ(hostCalls("CleanPackageData"), 1);
}

}  // namespace
}  // namespace zf::test
