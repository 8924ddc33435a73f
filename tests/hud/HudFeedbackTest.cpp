// The HUD's feedback as the shots, the hits and the match report to it: the hit marker's looks
// and times, the damage arcs toward the attackers and the zone's tint, the kill feed's lines, and
// what a panel over the match hides and gives back.
#include <gtest/gtest.h>

#include <cmath>

#include "core/render/Camera.h"
#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "core/ui/Text.h"
#include "core/ui/UIRect.h"
#include "hud/DamageIndicator.h"
#include "hud/HitMarker.h"
#include "hud/KillFeed.h"
#include "hud/PlayCover.h"
#include "hud/ScreenDirection.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

// Holds a bare HUD object; each test adds the component it is about and wires its fields by hand,
// as a scene would. The small builders return the new object or image so that they can be assigned
// directly.
class HudFeedbackTest : public test::TestWorld {
 protected:
  SceneObject& hud = world.createObject("ScreenHUD");

  SceneObject& child(const char* name, SceneObject& parent) {
    SceneObject& o = world.createObject(name, &parent.transform());
    o.addComponent<UIRect>();
    return o;
  }
  Image& image(const char* name, SceneObject& parent) {
    return child(name, parent).addComponent<Image>();
  }
  // Turns seconds into whole frames at 60 per second, so 0.15 s is 9 frames. Rounding, instead of
  // cutting off, keeps a product such as 8.9999 from losing a frame.
  void seconds(float s) { frames(static_cast<int>(std::lround(s * 60))); }
};

TEST_F(HudFeedbackTest, TheHitMarkerShowsBrieflyInTheLookOfTheHit) {
  auto& marker = hud.addComponent<HitMarker>();
  SceneObject& mark = child("HitMarker", hud);
  mark.setActive(false);
  marker.marker = &mark;
  marker.image = &mark.addComponent<Image>();
  struct Case {
    bool killed, head;
    const char* sprite;
    Color color;
    float shows;
  };
  // A kill outranks a head hit: the two killed rows expect the same sprite, colour and time
  // whether or not the head was hit. The colours and times come from the component, so tuning them
  // does not break the test.
  const Case cases[] = {
      {false, false, "hitMarker", marker.hitColor, marker.showTime},
      {false, true, "hitMarker", marker.headColor, marker.showTime},
      {true, false, "hitMarkerKill", marker.killColor, marker.killTime},
      {true, true, "hitMarkerKill", marker.killColor, marker.killTime},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("killed ") + (c.killed ? "yes" : "no") + ", head " +
                 (c.head ? "yes" : "no"));
    marker.Hit(c.killed, c.head);
    EXPECT_TRUE(mark.activeSelf());
    EXPECT_EQ(marker.image->sprite, c.sprite);
    EXPECT_EQ(marker.image->color.r, c.color.r);
    EXPECT_EQ(marker.image->color.g, c.color.g);
    // The two waits bracket the end of the showing time: the mark is still there 0.05 s before it
    // and gone 0.05 s after it.
    seconds(c.shows - 0.05f);
    EXPECT_TRUE(mark.activeSelf());
    seconds(0.1f);
    EXPECT_FALSE(mark.activeSelf());
  }
  // A second hit while it shows starts its time again.
  marker.Hit(false, false);
  // The two waits add up to 0.3 s. The check therefore needs a showTime between 0.15 and 0.3 s: a
  // longer one would keep the mark up even without a restart.
  seconds(0.15f);
  marker.Hit(false, false);
  seconds(0.15f);
  EXPECT_TRUE(mark.activeSelf());
}

TEST_F(HudFeedbackTest, BearingsAndTheirEighths) {
  struct Case {
    Vec3 forward, point;
    float bearing;
    int eighth;
  };
  // Bearings run clockwise as seen from above, with 0 straight ahead: facing +z, a point at +x is
  // at 90 and one at -x at -90. Height is ignored, so (5, 3, 5) gives 45. Where the view or the
  // point has no horizontal part, the result is 0.
  const Case cases[] = {
      {{0, 0, 1}, {0, 0, 5}, 0, 0},    {{0, 0, 1}, {5, 0, 0}, 90, 2},
      {{0, 0, 1}, {-5, 0, 0}, -90, 6}, {{0, 0, 1}, {0, 0, -5}, 180, 4},
      {{0, 0, 1}, {5, 3, 5}, 45, 1},   {{1, 0, 0}, {0, 0, 5}, -90, 6},
      {{0, -1, 0}, {0, 0, 5}, 0, 0},  // looking straight down: no bearing
      {{0, 0, 1}, {0, 7, 0}, 0, 0},   // straight overhead
  };
  for (const Case& c : cases) {
    const float b = hud::bearing({0, 0, 0}, c.forward, c.point);
    // Magnitudes are compared because straight behind may come out as 180 or -180. The sign is
    // still checked, through the eighth: 90 gives 2 while -90 gives 6.
    EXPECT_NEAR(std::fabs(b), std::fabs(c.bearing), 1e-3f) << c.point.x << " " << c.point.z;
    EXPECT_EQ(hud::eighth(b), c.eighth) << b;
  }
  // Each eighth is 45 degrees wide and centred on its direction, so eighth 0 reaches 22.5 to
  // either side. -22 is inside it, -23 equals 337 and falls into eighth 7, and 337.6 has just
  // passed the border at 337.5 back into 0.
  EXPECT_EQ(hud::eighth(-22), 0);
  EXPECT_EQ(hud::eighth(-23), 7);
  EXPECT_EQ(hud::eighth(337.6f), 0);
  // On the circle 90 degrees means to the right, (250, 0), in keeping with the bearings; an angle
  // counted from the x axis would give (0, 250) instead.
  const Vec2 right = hud::onCircle(90, 250);
  EXPECT_NEAR(right.x, 250, 1e-3f);
  EXPECT_NEAR(right.y, 0, 1e-3f);
}

TEST_F(HudFeedbackTest, ArcsPointAtTheAttackersAndFadeWhileTheZoneTintsTheEdges) {
  auto& camera = world.createObject("Main Camera").addComponent<Camera>();
  camera.transform().setPosition({0, 1, 0});  // looking along +z
  auto& damage = hud.addComponent<DamageIndicator>();
  SceneObject& indicator = child("DamageIndicator", hud);
  indicator.setActive(false);
  damage.indicator = &indicator;
  // Two images mean that at most two attackers can be drawn at once; the attackers themselves are
  // remembered separately, in shooters().
  damage.arcs = {&image("Arc0", indicator), &image("Arc1", indicator)};
  damage.zoneTint = &image("ZoneTint", indicator);
  SceneObject& right = world.createObject("Enemy1");
  right.transform().setPosition({10, 0, 0});
  SceneObject& behind = world.createObject("Enemy2");
  behind.transform().setPosition({0, 0, -10});
  frame();

  damage.EnemyHit(&right);
  EXPECT_TRUE(indicator.activeSelf());
  frame();
  // The sprite's number is the eighth of the attacker's bearing: the enemy at +x is at 90 degrees,
  // hence 2, and the one behind at 180, hence 4. The arc is also moved out to arcRadius on that
  // side.
  EXPECT_EQ(damage.arcs[0]->sprite, "damageArc2");
  EXPECT_NEAR(damage.arcs[0]->getComponent<UIRect>()->anchoredPosition.x, damage.arcRadius, 1e-3f);
  EXPECT_FALSE(damage.arcs[1]->enabled());
  damage.EnemyHit(&behind);
  frame();
  EXPECT_EQ(damage.arcs[0]->sprite, "damageArc4");  // the newest takes the first arc
  EXPECT_EQ(damage.arcs[1]->sprite, "damageArc2");
  // The first hit is one frame older than the second, so its arc has already begun to fade.
  EXPECT_LT(damage.arcs[1]->color.a, 1.0f);
  EXPECT_FALSE(damage.zoneTint->enabled());
  EXPECT_EQ(damage.shooters().size(), 2u);
  // A hit without an attacker (none known) draws nothing.
  damage.EnemyHit(nullptr);
  EXPECT_EQ(damage.shooters().size(), 2u);

  // The arcs and the memory of who shot run on separate times. This wait outlasts the fade but
  // must stay shorter than attackerMemory, or the next check for two shooters would fail; the
  // second wait then outlasts the memory as well.
  seconds(damage.fadeTime + 0.1f);
  EXPECT_FALSE(indicator.activeSelf());
  EXPECT_EQ(damage.shooters().size(), 2u);  // still known as shooting at the player
  seconds(damage.attackerMemory);
  EXPECT_TRUE(damage.shooters().empty());

  damage.ZoneHit();
  frame();
  EXPECT_TRUE(indicator.activeSelf());
  EXPECT_TRUE(damage.zoneTint->enabled());
  // The zone has no direction, so its hit shows the tint alone. The first arc was in use earlier
  // and must not come back with the indicator.
  EXPECT_FALSE(damage.arcs[0]->enabled());
  seconds(damage.fadeTime + 0.1f);
  EXPECT_FALSE(indicator.activeSelf());
}

TEST_F(HudFeedbackTest, TheKillFeedKeepsTheLatestLinesNewestFirstForAFewSeconds) {
  struct Name {
    const char* object;
    const char* shown;
  };
  // A space is put before trailing digits when letters stand directly in front of them: "Enemy12"
  // becomes "Enemy 12". Names already spaced, without digits or made of digits alone stay as they
  // are.
  for (const Name& n : {Name{"Enemy3", "Enemy 3"}, Name{"Enemy 4", "Enemy 4"},
                        Name{"Enemy12", "Enemy 12"}, Name{"Boss", "Boss"}, Name{"7", "7"}})
    EXPECT_EQ(KillFeed::killLine(n.object, 15),
              std::string(n.shown) + " eliminated · <color=#FFD23F>+15</color>")
        << n.object;

  auto& feed = hud.addComponent<KillFeed>();
  SceneObject& list = child("KillFeed", hud);
  feed.feed = &list;
  // The order of creation matters, since the checks address a row by its child index and expect
  // index 0 to hold the newest line.
  for (const char* row : {"Line0", "Line1", "Line2"}) {
    SceneObject& line = child(row, list);
    image("Icon", line);
    child("Text", line).addComponent<Text>();
    line.setActive(false);
  }
  auto text = [&](int i) {
    return list.transform().child(i).find("Text")->object().getComponent<Text>()->text;
  };
  feed.Killed("Enemy0", 15, "iconRifle");
  EXPECT_TRUE(list.transform().child(0).object().activeSelf());
  EXPECT_FALSE(list.transform().child(1).object().activeSelf());
  EXPECT_EQ(list.transform().child(0).find("Icon")->object().getComponent<Image>()->sprite,
            "iconRifle");
  // The pause makes the first line older than the other three, which are all added in one frame.
  seconds(1);
  feed.Killed("Enemy1", 20, "");
  feed.RankUp(2);
  feed.Killed("Enemy2", 15, "iconPistol");
  // Four reports meet three rows: after the first kill come Enemy1, the rank and Enemy2, so Enemy0
  // is dropped and the rows read Enemy2, rank, Enemy1 from the top.
  ASSERT_EQ(feed.lines().size(), 3u);  // the oldest fell off
  EXPECT_NE(text(0).find("Enemy 2"), std::string::npos);
  EXPECT_NE(text(1).find("RANK UP"), std::string::npos);
  EXPECT_NE(text(2).find("Enemy 1 eliminated · <color=#FFD23F>+20"), std::string::npos);
  // Enemy1 was reported with an empty icon name, so the image in its row is switched off instead
  // of showing the icon of an earlier line.
  EXPECT_FALSE(list.transform().child(2).find("Icon")->object().getComponent<Image>()->enabled());
  seconds(feed.lineTime + 0.1f);
  EXPECT_TRUE(feed.lines().empty());
  EXPECT_FALSE(list.transform().child(0).object().activeSelf());
}

TEST_F(HudFeedbackTest, APanelOverTheMatchHidesThePlayingScreenAndGivesBackWhatItHid) {
  SceneObject& endPanel = world.createObject("Won");
  endPanel.setActive(false);
  SceneObject& pause = world.createObject("PausePanel");
  pause.setActive(false);
  auto& screen = hud.addComponent<Canvas>();
  SceneObject& countdown = world.createObject("ZoneTime");
  // This local hides the fixture's seconds() helper for the rest of the test, so time advances
  // through frame() here.
  auto& seconds = countdown.addComponent<Text>();
  SceneObject& warning = world.createObject("EnemyWarning");
  auto& words = warning.addComponent<Text>();
  warning.setActive(false);  // its owner shows it when it likes, hidden or not
  auto& label = child("Label", warning).addComponent<Text>();
  label.setEnabled(false);  // off before: stays off
  auto& cover = world.createObject("MatchHUD").addComponent<PlayCover>();
  cover.covers = {&endPanel, &pause};
  // The list may hold a null entry, as an unassigned scene field would leave; it must be passed
  // over without harm.
  cover.hides = {&hud, &countdown, &warning, nullptr};
  frame();
  EXPECT_FALSE(cover.covered());
  EXPECT_TRUE(screen.enabled());

  for (SceneObject* panel : {&endPanel, &pause}) {
    SCOPED_TRACE(panel->name);
    panel->setActive(true);
    frame();
    EXPECT_TRUE(cover.covered());
    EXPECT_FALSE(screen.enabled());
    EXPECT_FALSE(seconds.enabled());
    // The warning object is still inactive at this point, so hiding has to reach components on
    // switched-off objects too.
    EXPECT_FALSE(words.enabled());
    // Hidden, not switched off: what runs there and what finds it goes on.
    EXPECT_TRUE(hud.activeSelf());
    EXPECT_EQ(world.find("/ZoneTime"), &countdown);
    // The owner turns the warning on while the panel is up. Its text must stay hidden now and yet
    // appear once the panel goes, as the checks after the next two frames show.
    warning.setActive(true);
    frame();
    EXPECT_FALSE(words.enabled());
    panel->setActive(false);
    frame();
    EXPECT_TRUE(screen.enabled());
    EXPECT_TRUE(seconds.enabled());
    EXPECT_TRUE(words.enabled());
    EXPECT_FALSE(label.enabled());
    // Puts the warning back to its starting state, so the second panel goes through the same
    // sequence as the first.
    warning.setActive(false);
  }
}

}  // namespace
}  // namespace zf
