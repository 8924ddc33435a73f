// The sign-in, stamina and prize-wheel panels against a clock the test sets: the seven-day
// cycle, the stamina refill, the wheel's weights, and coins that land in the loaded record.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "MenuWorld.h"
#include "core/math/Random.h"
#include "core/time/WallClock.h"
#include "menus/ConsentPanel.h"
#include "menus/HostPanel.h"
#include "menus/SignInPanel.h"
#include "menus/StaminaPanel.h"
#include "menus/WheelPanel.h"
#include "record/SavePlayerData.h"

namespace zf::test {
namespace {

// Time stands still unless the test moves it: running frames does not advance this clock, so game
// time and calendar time can be steered separately.
class TestClock final : public WallClock {
 public:
  std::int64_t ticks = 0;
  // Eight hours ahead of UTC, so the local date and the UTC date differ for part of each day.
  int offset = 8 * 3600;
  std::int64_t nowTicks() const override { return ticks; }
  int utcOffsetSeconds(std::int64_t) const override { return offset; }
  // Sets the clock to a local date and time.
  void setLocal(int y, int mo, int d, int h = 12, int mi = 0) {
    // The clock stores UTC, so the offset is taken off: 12:00 local becomes 04:00 UTC.
    ticks = DateTime::civil(y, mo, d, h, mi).ticks - offset * DateTime::kTicksPerSecond;
  }
  // One millisecond is 10'000 ticks. The stamina panel keeps its "beforeTime" in this form, as
  // local milliseconds written as text.
  std::int64_t localMs() const { return local(ticks).ticks / 10'000; }
};

constexpr std::int64_t kMinuteMs = 60'000;

class SidePanelsTest : public MenuWorld {
 protected:
  TestClock clock;
  SidePanelsTest() {
    engine.setWallClock(clock);
    // Every test starts on the 1st at noon local time, the "today" that the broken sign-in cases
    // count on.
    clock.setLocal(2026, 3, 1);
  }
  template <class T>
  T& panel(const std::string& name) {
    return world.createObject(name).addComponent<T>();
  }
  void storeStamina(int points, std::int64_t beforeMs) {
    // Without this flag the panel would treat the store as a first launch and fill the points to
    // ten, ignoring the number set next.
    store.setInt("TiLiFirst", 1);
    store.setInt("TiLi", points);
    store.setString("beforeTime", std::to_string(beforeMs));
  }
};

TEST_F(SidePanelsTest, SevenDailySignInsPayFiveToThirtyFiveThenACycleStartsAgain) {
  auto& signIn = panel<SignInPanel>("SignIn");
  int total = 0;
  for (int day = 1; day <= 7; ++day) {
    // The morning sign-in pays and the one at 23:59 on the same date does not, so the local date
    // decides and not the hours in between.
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
  // WEEK stood at 7, so the next sign-in goes back to 1 and pays 5.
  EXPECT_EQ(signIn.SignIn(), 5);
  EXPECT_EQ(store.getInt("WEEK"), 1);
  // A missed day does not break the cycle; a new month is a new day.
  clock.setLocal(2026, 4, 1);
  // The cycle moves from 1 to 2 in spite of the gap and pays 5 * 2 = 10, which together with the 5
  // before makes the 15 added below.
  EXPECT_EQ(signIn.SignIn(), 10);
  EXPECT_EQ(store.getInt("Coin"), total + 15);
}

// DAY is only compared with today's day of the month, so any other number, real or not, allows one
// sign-in. WEEK 3 becomes 4 and pays 20, while a value outside the cycle starts again at 1 and
// pays 5. If DAY is already today, nothing is paid and even a broken WEEK is left as it is.
TEST_F(SidePanelsTest, BrokenOrFutureSignInValuesPayOnceADayAtMost) {
  struct Case {
    const char* what;
    int day;
    int week;
    int pays;  // the first sign-in of today (the 1st); the second always pays nothing
    int weekAfter;
  } cases[] = {
      {"a day of the month that does not exist", 45, 3, 20, 4},
      {"a negative day", -7, 2, 15, 3},
      {"a later day of the month", 28, 4, 25, 5},
      {"a cycle past its end", 9, 99, 5, 1},
      {"a negative cycle", 9, -4, 5, 1},
      {"today already, with a broken cycle", 1, 99, 0, 99},
  };
  auto& signIn = panel<SignInPanel>("SignIn");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the store also removes the coins of the previous case, so the balance equals this
    // case's pay.
    store.deleteAll();
    store.setInt("DAY", c.day);
    store.setInt("WEEK", c.week);
    EXPECT_EQ(signIn.SignIn(), c.pays);
    EXPECT_EQ(signIn.SignIn(), 0);
    EXPECT_EQ(store.getInt("Coin"), c.pays);
    EXPECT_EQ(store.getInt("DAY"), 1);
    EXPECT_EQ(store.getInt("WEEK"), c.weekAfter);
  }
  // Keys holding text read as absent: day 1 of a cycle, once.
  store.deleteAll();
  store.setString("DAY", "soon");
  store.setString("WEEK", "x");
  EXPECT_EQ(signIn.SignIn(), 5);
  EXPECT_EQ(signIn.SignIn(), 0);
}

TEST_F(SidePanelsTest, TheDayCellsShowTakenAndNext) {
  auto& signIn = panel<SignInPanel>("SignIn");
  for (int i = 0; i < 7; ++i) {
    signIn.Days.emplace_back(&text("Day" + std::to_string(i)));
    signIn.Cells.emplace_back(
        &world.createObject("Cell" + std::to_string(i)).addComponent<Image>());
  }
  signIn.StatusText = &text("Status");
  auto& button = world.createObject("SignInButton").addComponent<Button>();
  signIn.SignInButton = &button;
  // Called by hand, because the widgets were attached only after the component had been added to
  // an active object.
  signIn.onEnable();
  EXPECT_EQ(signIn.Days[0]->text, "DAY 1\n+5\nNEXT");
  EXPECT_TRUE(button.interactable);
  // The test keeps the colours it sees and compares them with each other, so it holds for any
  // palette in which the three states differ.
  const Color next = signIn.Cells[0]->color;
  const Color later = signIn.Cells[1]->color;
  EXPECT_NE(next, later);

  signIn.SignIn();
  EXPECT_EQ(signIn.Days[0]->text, "DAY 1\n+5\nTAKEN");
  // The label already names day 2 as next, but its cell keeps the colour of a later day until the
  // date changes.
  EXPECT_EQ(signIn.Days[1]->text, "DAY 2\n+10\nNEXT");
  EXPECT_EQ(signIn.Days[6]->text, "DAY 7\n+35\n");
  EXPECT_EQ(signIn.StatusText->text, "Signed in today. Come back tomorrow!");
  const Color taken = signIn.Cells[0]->color;
  EXPECT_NE(taken, next);
  EXPECT_NE(taken, later);
  EXPECT_EQ(signIn.Cells[1]->color, later) << "tomorrow is not lit yet";
  EXPECT_FALSE(button.interactable);

  // A new date alone is not enough; the panel is drawn again when it is enabled.
  clock.setLocal(2026, 3, 2);
  signIn.onEnable();
  EXPECT_EQ(signIn.Days[1]->text, "DAY 2\n+10\nNEXT");
  EXPECT_EQ(signIn.Cells[1]->color, next);
  EXPECT_EQ(signIn.StatusText->text, "Sign in for +10 coins");
  EXPECT_TRUE(button.interactable);
}

// Seven minutes are three points and one minute over, so 3 points become 6 with 60 s to go. The
// half second left after 119.5 s is rounded up to 1. At ten points the countdown is 0, a stored 15
// is cut to 10, and a time in the future gives no points and a full two-minute wait.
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
    // The countdown is asked for before Refresh() as well as after it, so it must work from the
    // stored values and not change when they are settled.
    EXPECT_EQ(stamina.secondsToNext(), c.secondsToNext);
    EXPECT_EQ(stamina.Refresh(), c.shown);
    EXPECT_EQ(stamina.TiLi, c.shown);
    EXPECT_EQ(store.getInt("TiLi"), c.shown);
    EXPECT_EQ(stamina.secondsToNext(), c.secondsToNext);
  }
  // After settling the count goes on from where it was: one more minute gives the seventh point.
  storeStamina(3, clock.localMs() - 7 * kMinuteMs);
  stamina.Refresh();
  // The minute left over from the seven is kept when the points are settled. With this minute it
  // completes two, giving the seventh point and a fresh 120 s.
  clock.ticks += 60 * DateTime::kTicksPerSecond;
  EXPECT_EQ(stamina.Refresh(), 7);
  EXPECT_EQ(stamina.secondsToNext(), 120);
}

// Points are brought into 0 to 10 before the elapsed time is added, so -5 with a time long ago
// ends at 10 and -5 with the current time at 0. The smallest 64-bit number is among the times
// because subtracting it from now does not fit into 64 bits.
TEST_F(SidePanelsTest, BrokenStoredStaminaIsReadAsTheNearestSoundValue) {
  struct Case {
    int points;
    std::string before;  // "now" for the clock's time
    int shown;
    int secondsToNext;
  } cases[] = {
      {3, "-9223372036854775808", 10, 0},  // before 1970: long ago
      {3, "9223372036854775807", 3, 120},  // far in the future: the count starts now
      {3, "", 3, 120},                     // no number
      {3, "12abc", 3, 120},
      {-5, "now", 0, 120},
      {-5, "0", 10, 0},
      {2147483647, "now", 10, 0},
  };
  auto& stamina = panel<StaminaPanel>("Stamina");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.points << " points, beforeTime \"" << c.before << '"');
    store.setInt("TiLiFirst", 1);
    store.setInt("TiLi", c.points);
    store.setString("beforeTime", c.before == "now" ? std::to_string(clock.localMs()) : c.before);
    EXPECT_EQ(stamina.Refresh(), c.shown);
    EXPECT_EQ(stamina.secondsToNext(), c.secondsToNext);
    // Settled once: refreshing again gives nothing more.
    EXPECT_EQ(stamina.Refresh(), c.shown);
    EXPECT_EQ(store.getInt("TiLi"), c.shown);
  }
  // A clock value of another type reads as absent ("0"): full, once.
  store.setInt("TiLi", 2);
  store.setInt("beforeTime", 5);
  EXPECT_EQ(stamina.Refresh(), 10);
  // Settling replaces the wrongly typed value with the current time as text, so the refill cannot
  // be claimed twice.
  EXPECT_EQ(store.getString("beforeTime"), std::to_string(clock.localMs()));
}

TEST_F(SidePanelsTest, TheConsoleSetsTheStaminaPoints) {
  auto& stamina = panel<StaminaPanel>("Stamina");
  stamina.TiLiText = &text("Points");
  stamina.Refresh();
  // From full the refill clock starts when the points are set.
  clock.ticks += 5 * 60 * DateTime::kTicksPerSecond;
  // Five minutes passed at full. Had the old time been kept, the new 3 would gain two points at
  // once; instead the countdown starts at 120.
  stamina.setTiLi(3);
  EXPECT_EQ(stamina.points(), 3);
  EXPECT_EQ(store.getInt("TiLi"), 3);
  EXPECT_EQ(stamina.secondsToNext(), 120);
  EXPECT_EQ(stamina.TiLiText->text, "3/10");
  struct Case {
    int set;
    int stored;
  } cases[] = {{42, 10}, {-1, 0}, {7, 7}};
  // Values outside 0 to 10 are cut to the nearer end, both in the store and in what points()
  // returns.
  for (const Case& c : cases) {
    stamina.setTiLi(c.set);
    EXPECT_EQ(store.getInt("TiLi"), c.stored) << c.set;
    EXPECT_EQ(stamina.points(), c.stored) << c.set;
  }
}

TEST_F(SidePanelsTest, StaminaStartsFullOnceAndABrokenClockValueKeepsThePoints) {
  auto& stamina = panel<StaminaPanel>("Stamina");
  stamina.TiLiText = &text("Points");
  stamina.TimeText = &text("Time");
  // Nothing is stored yet, so the first refresh grants ten points and sets the flag that keeps
  // this from happening again.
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
  // The unreadable time was replaced by the moment of the last refresh. 125 s later one point is
  // due and 5 s carry over, leaving 115 s, shown as 1:55.
  EXPECT_EQ(stamina.Refresh(), 5);
  EXPECT_EQ(stamina.TimeText->text, "+1 in 1:55");
}

// The prizes rise in steps of five coins and the weights must fall strictly, so a bigger prize is
// always rarer. draw() returns a slot index, not an amount of coins.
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
  // Each draw uses a generator with its own fixed seed, so the counts are the same on every run.
  for (int seed = 0; seed < kDraws; ++seed) {
    Rng random(static_cast<uint64_t>(seed));
    ++seen[WheelPanel::draw(random)];
  }
  for (std::size_t i = 0; i < WheelPanel::kPrizes.size(); ++i) {
    const double expected = static_cast<double>(WheelPanel::kPrizes[i].weight) / total;
    // Five standard deviations of this slot's own share, so a rare prize is held as tightly.
    const double spread = std::sqrt(expected * (1 - expected) / kDraws);
    // For a share of 0.25 the spread is about 0.0022, which allows roughly 0.011 either way.
    EXPECT_NEAR(static_cast<double>(seen[static_cast<int>(i)]) / kDraws, expected, 5 * spread)
        << "slot " << i;
  }
}

TEST_F(SidePanelsTest, ASpinCostsOneStaminaPointAndTheLightLandsOnThePrize) {
  auto& wheel = panel<WheelPanel>("Wheel");
  for (int i = 0; i < 8; ++i)
    wheel.Slots.emplace_back(&world.createObject("Slot" + std::to_string(i)).addComponent<Image>());
  for (int i = 0; i < 8; ++i)
    world.createObject("Label", &wheel.Slots[static_cast<std::size_t>(i)]->transform())
        .addComponent<Text>();
  wheel.ResultText = &text("Result");
  wheel.StaminaText = &text("StaminaLeft");
  wheel.CoinText = &text("Coins");
  wheel.CoinText->text = "0";
  // A single point pays for the first spin only, so the last spin of the test has to be refused.
  storeStamina(1, clock.localMs());
  // Enabled by hand once the slots and their labels are attached, as this step writes the prizes
  // into them.
  wheel.onEnable();
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(wheel.Slots[i]->object().getComponentInChildren<Text>()->text,
              "<b>" + std::to_string(WheelPanel::kPrizes[i].coins) + "</b>");
  }
  EXPECT_EQ(wheel.ResultText->text, "Each spin costs 1 stamina");
  const int won = wheel.Spin();
  ASSERT_GT(won, 0);
  EXPECT_EQ(store.getInt("TiLi"), 0);
  EXPECT_EQ(wheel.StaminaText->text, "Stamina 0/10");
  // The store and the label differ on purpose while the light runs: the coins are already safe in
  // the store, and the label must not give the prize away.
  EXPECT_EQ(store.getInt("Coin"), won) << "paid when the spin starts";
  EXPECT_EQ(wheel.CoinText->text, "0") << "shown when the light stops";
  EXPECT_EQ(wheel.Spin(), 0) << "a spin while the wheel runs";
  runFor(0.5);
  EXPECT_TRUE(wheel.spinning);
  // Frames advance the light but not the wall clock, so no stamina comes back during the spin.
  runFor(10);
  EXPECT_FALSE(wheel.spinning);
  EXPECT_EQ(wheel.lit, wheel.landOn);
  EXPECT_EQ(WheelPanel::kPrizes[static_cast<std::size_t>(wheel.landOn)].coins, won);
  EXPECT_EQ(wheel.Slots[static_cast<std::size_t>(wheel.landOn)]->color, (Color{1, 0.85f, 0.2f, 1}));
  EXPECT_EQ(wheel.ResultText->text, "You won " + std::to_string(won) + " coins!");
  EXPECT_EQ(wheel.CoinText->text, std::to_string(won));
  EXPECT_EQ(store.getInt("Coin"), won);

  // Ten seconds of the two minutes have passed since the point was stored, leaving 110 s, shown as
  // 1:50.
  clock.ticks += 10 * DateTime::kTicksPerSecond;
  EXPECT_EQ(wheel.Spin(), 0) << "no stamina left";
  EXPECT_EQ(wheel.ResultText->text, "Not enough stamina! Next point in 1:50");
  EXPECT_EQ(store.getInt("Coin"), won);
}

TEST_F(SidePanelsTest, ClosingTheWheelMidSpinShowsThePrizeAtOnce) {
  auto& wheel = panel<WheelPanel>("Wheel");
  wheel.CoinText = &text("Coins");
  // No stamina is stored, so the panel starts with its first ten points and the spin is paid from
  // them.
  const int won = wheel.Spin();
  frame();
  ASSERT_TRUE(wheel.spinning);
  // Disabling the panel ends the spin at once: the light jumps to its slot and the label shows the
  // balance. The coins are not paid a second time.
  wheel.object().setActive(false);
  EXPECT_FALSE(wheel.spinning);
  EXPECT_EQ(wheel.lit, wheel.landOn);
  EXPECT_EQ(wheel.CoinText->text, std::to_string(won));
  EXPECT_EQ(store.getInt("Coin"), won);
}

TEST_F(SidePanelsTest, PrizesAndRewardsLandInTheLoadedRecord) {
  store.setInt("Coin", 100);
  auto& record = world.createObject("PlayerData").addComponent<SavePlayerData>();
  // The record has to be loaded for this test, because it then holds its own copy of the balance,
  // which the panels must update too.
  record.load();
  auto& signIn = panel<SignInPanel>("SignIn");
  signIn.CoinText = &text("CoinText");
  auto& wheel = panel<WheelPanel>("Wheel");
  const int reward = signIn.SignIn();
  const int prize = wheel.Spin();
  ASSERT_EQ(reward, 5);
  ASSERT_GT(prize, 0);
  EXPECT_EQ(record.coin, 100 + reward + prize);
  // The label shows the balance right after the sign-in; the wheel's later prize does not appear
  // in it.
  EXPECT_EQ(signIn.CoinText->text, "105");
  // The record saving its balance later (a wardrobe purchase, say) keeps both.
  record.coin -= 50;
  // SaveCoin() writes the record's own balance. Had the panels changed only the store, this would
  // replace their coins with 100 - 50 = 50.
  record.SaveCoin();
  EXPECT_EQ(store.getInt("Coin"), 50 + reward + prize);
}

TEST_F(SidePanelsTest, HostPanelsAskTheHostByMethodName) {
  auto& account = panel<HostPanel>("AccountPanel");
  account.Method = "CleanPackageData";
  EXPECT_EQ(hostCalls("CleanPackageData"), 0) << "the panel only asks";
  account.Ask();
  // The request reaches the simulated host in a frame, so the count is read after one has run.
  frame();
  EXPECT_EQ(hostCalls("CleanPackageData"), 1);
}

TEST_F(SidePanelsTest, TheConsentPanelShowsUntilThePlayerAgrees) {
  SceneObject& lobby = world.createObject("Lobby");
  // The lobby is switched off while the consent panel is wired, so that switching it on below runs
  // with Panel already set.
  lobby.setActive(false);
  SceneObject& shown = hidden("ConsentPanel");
  auto& consent = lobby.addComponent<ConsentPanel>();
  consent.Panel = &shown;
  lobby.setActive(true);
  EXPECT_TRUE(shown.activeSelf()) << "first launch";
  // Declining asks the host to close the game but stores no answer.
  consent.Decline();
  frame();
  EXPECT_EQ(hostCalls("GameExit"), 1);
  EXPECT_FALSE(consent.agreed());

  consent.Agree();
  frame();
  EXPECT_FALSE(shown.activeSelf());
  EXPECT_EQ(store.getInt("Consent"), 1);
  EXPECT_EQ(hostCalls("StartGame"), 1);
  // The next launch's lobby keeps it hidden; a cleared store asks again.
  lobby.setActive(false);
  // Switching the lobby off and on stands in for a new launch. The stored consent decides whether
  // the panel appears, so it returns once the store is cleared.
  lobby.setActive(true);
  EXPECT_FALSE(shown.activeSelf());
  store.deleteAll();
  lobby.setActive(false);
  lobby.setActive(true);
  EXPECT_TRUE(shown.activeSelf());
}

}  // namespace
}  // namespace zf::test
