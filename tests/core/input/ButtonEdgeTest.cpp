/*
 * Checks how button changes turn into the held, down and up state that a frame shows. Changes
 * carry a source and wait until the next frame; when a button flips several times in between, the
 * flips are spread over the following frames, so a quick tap is still seen as a down and then an
 * up. The tests make changes, run a frame and compare the three flags. They also cover the limit
 * on waiting changes, the console calls, dropping a whole source, unknown names, and pointer
 * events, whose handler may itself set buttons.
 */
#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

#include "core/input/InputFixture.h"

namespace zf::test {
namespace {

class ButtonEdgeTest : public InputFixture {};

// Changes made between two frames, then the state the next frame sees. In `changes`, a lower-case
// letter is that source holding "Jump", the upper-case letter it letting go.
struct Step {
  const char* changes;
  // Held, down, up, in that order: {1, 1, 0} is the first frame of a press, {0, 0, 1} the frame of
  // the release.
  Edges expect;
};
struct Case {
  const char* name;
  std::vector<Step> steps;
};

TEST_F(ButtonEdgeTest, EdgesAreExactToTheFrame) {
  // Each frame shows at most one flip. For "Aa" on a held button the next frame shows the release
  // and the one after it the new press; "aAaA" takes four frames to play out. Flips by a source
  // that leave the button held by another show nothing.
  const Case cases[] = {
      {"held over frames",
       {{"a", {1, 1, 0}}, {"", {1, 0, 0}}, {"", {1, 0, 0}}, {"A", {0, 0, 1}}, {"", {0, 0, 0}}}},
      {"tap between two frames is held for one frame",
       {{"aA", {1, 1, 0}}, {"", {0, 0, 1}}, {"", {0, 0, 0}}}},
      {"release and press again between two frames",
       {{"a", {1, 1, 0}}, {"Aa", {0, 0, 1}}, {"", {1, 1, 0}}, {"", {1, 0, 0}}}},
      {"double tap between two frames",
       {{"aAaA", {1, 1, 0}}, {"", {0, 0, 1}}, {"", {1, 1, 0}}, {"", {0, 0, 1}}, {"", {0, 0, 0}}}},
      {"a source holding twice holds once", {{"aa", {1, 1, 0}}, {"A", {0, 0, 1}}}},
      {"letting go of what was never held does nothing", {{"A", {0, 0, 0}}, {"", {0, 0, 0}}}},
      {"held while any source holds",
       {{"ab", {1, 1, 0}}, {"A", {1, 0, 0}}, {"", {1, 0, 0}}, {"B", {0, 0, 1}}}},
      {"a second source's tap while held changes nothing",
       {{"a", {1, 1, 0}}, {"bB", {1, 0, 0}}, {"", {1, 0, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one input system, and some end with a source still holding. Both sources let
    // go, and the extra frames let the up edge pass before the next case starts.
    input.releaseSource(1);
    input.releaseSource(2);
    frames(3);
    ASSERT_EQ(edges("Jump"), (Edges{0, 0, 0}));
    int n = 0;
    for (const Step& s : c.steps) {
      for (const char* p = s.changes; *p; ++p) {
        // Lower-case letters come after the upper-case ones in ASCII, so this picks out 'a' and
        // 'b'. The next line maps 'a' to source 1 and 'b' to source 2, the two released above.
        const bool hold = *p >= 'a';
        const InputSourceId source = std::tolower(*p) - 'a' + 1;
        input.setButton("Jump", hold, source);
      }
      frame();
      EXPECT_EQ(edges("Jump"), s.expect) << "frame " << n;
      ++n;
    }
  }
}

TEST_F(ButtonEdgeTest, AFloodOfChangesKeepsItsEndStateAndStaysBounded) {
  for (const bool endHeld : {false, true}) {
    SCOPED_TRACE(endHeld ? "ends held" : "ends released");
    // Forty changes with no frame between them. Some flips may be dropped to stay within the
    // limit, but never the final state.
    for (int i = 0; i < 20; ++i) {
      input.setButton("Fire1", true);
      input.setButton("Fire1", false);
    }
    if (endHeld) input.setButton("Fire1", true);
    int downs = 0;
    // One frame more than the limit, enough to drain the queue at one change a frame.
    for (std::size_t i = 0; i <= InputSystem::kMaxPendingChanges; ++i) {
      frame();
      downs += input.getButtonDown("Fire1");
    }
    EXPECT_GE(downs, 1);
    // Presses and releases alternate, so a queue of 5 holds at most 5 / 2 + 1 = 3 presses.
    EXPECT_LE(downs, static_cast<int>(InputSystem::kMaxPendingChanges / 2 + 1));
    frames(2);
    EXPECT_EQ(edges("Fire1"), (Edges{endHeld, false, false}));
    // The button must be up again before the next round of the outer loop.
    input.setButton("Fire1", false);
    frames(2);
  }
}

TEST_F(ButtonEdgeTest, ConsolePressHoldAndRelease) {
  EXPECT_TRUE(input.press("Pause"));
  EXPECT_EQ(edges("Pause"), (Edges{0, 0, 0}));  // nothing before the next frame
  frame();
  EXPECT_EQ(edges("Pause"), (Edges{1, 1, 0}));
  frame();
  EXPECT_EQ(edges("Pause"), (Edges{0, 0, 1}));

  EXPECT_TRUE(input.hold("Aim"));
  frame();
  // The result says that the name is known, not that anything changed. The press must not end the
  // earlier hold either, as the next check shows.
  EXPECT_TRUE(input.press("Aim"));  // already held by the console: nothing
  frame();
  EXPECT_EQ(edges("Aim"), (Edges{1, 0, 0}));
  EXPECT_TRUE(input.release("Aim"));
  frame();
  EXPECT_EQ(edges("Aim"), (Edges{0, 0, 1}));

  // The console lets go only of what it holds.
  input.setButton("Sprint", true, InputSystem::kDevice);
  // Two sources now hold Sprint. The console's release takes away its own hold, and the device's
  // keeps the button down.
  input.hold("Sprint");
  input.release("Sprint");
  frame();
  EXPECT_TRUE(input.getButton("Sprint"));

  EXPECT_FALSE(input.press("Fly"));
  EXPECT_FALSE(input.hold("Fly"));
  EXPECT_FALSE(input.axis("Roll", 1));
  EXPECT_FALSE(input.hasButton("Fly"));
}

TEST_F(ButtonEdgeTest, ReleasingASourceLetsGoOfAllItHolds) {
  const InputSourceId s = input.newSource();
  input.setButton("Jump", true, s);
  input.setButton("Cover", true, s);
  input.setAxis("Horizontal", 0.5f, s);
  frame();
  input.releaseSource(s);
  frame();
  // Buttons dropped this way still go through a normal up edge, so code waiting for one is not
  // left hanging. The axis level goes back to 0.
  EXPECT_EQ(edges("Jump"), (Edges{0, 0, 1}));
  EXPECT_EQ(edges("Cover"), (Edges{0, 0, 1}));
  EXPECT_EQ(input.getAxis("Horizontal"), 0);
}

TEST_F(ButtonEdgeTest, UnknownNamesAnswerUpAndWarnOnce) {
  EXPECT_FALSE(input.getButton("Fly"));
  EXPECT_FALSE(input.getButtonDown("Fly"));
  EXPECT_EQ(input.getAxis("Roll"), 0);
  int warnings = 0;
  for (const auto& l : log.lines())
    warnings += l.level == LogLevel::Warning;
  // Three queries but two warnings: "Fly" was asked for twice and is reported once, "Roll" once.
  EXPECT_EQ(warnings, 2);
  EXPECT_TRUE(log.contains("no button \"Fly\""));
  // Every name the game uses is known from the start.
  for (const char* n : {"Aim", "Aim Shoulder", "Aidkit", "Fire1", "Change", "R", "Q", "Jump",
                        "Cover", "Pause", "Sprint"})
    EXPECT_TRUE(input.hasButton(n)) << n;
  for (const char* n : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"})
    EXPECT_TRUE(input.hasAxis(n)) << n;
}

TEST_F(ButtonEdgeTest, PointerEventsAreHandledBeforeTheButtonsAreSampled) {
  std::vector<PointerKind> seen;
  input.setPointerHandler([&](const PointerEvent& e) {
    seen.push_back(e.kind);
    input.setButton("Fire1", e.kind == PointerKind::Down, 7);
  });
  input.queuePointer({PointerKind::Down, 0, {10, 10}, 0});
  EXPECT_TRUE(seen.empty());  // queued until the frame starts
  // The handler runs inside this frame, ahead of the sampling, so the button it sets is already
  // down in the same frame. Sampled first, the edge would come a frame late.
  frame();
  EXPECT_EQ(edges("Fire1"), (Edges{1, 1, 0}));
  EXPECT_EQ(input.frame().pointers.size(), 1u);
  input.queuePointer({PointerKind::Up, 0, {10, 10}, 0});
  frame();
  EXPECT_EQ(edges("Fire1"), (Edges{0, 0, 1}));
  EXPECT_EQ(seen, (std::vector<PointerKind>{PointerKind::Down, PointerKind::Up}));
  // The handler refers to the local `seen`, while the input system outlives this function, so it
  // has to be taken off here.
  input.setPointerHandler(nullptr);
}

TEST_F(ButtonEdgeTest, GameCodeQueriesTheEnginesInput) {
  input.setButton("Aidkit", true);
  frame();
  EXPECT_EQ(&engine.input(), &input);
  EXPECT_TRUE(engine.input().getButtonDown("Aidkit"));
  EXPECT_TRUE(engine.input().getButton("Aidkit"));
  EXPECT_FALSE(engine.input().getButtonUp("Aidkit"));
  Engine bare;  // no input installed: everything up
  EXPECT_FALSE(bare.input().getButton("Aidkit"));
  EXPECT_EQ(bare.input().getAxis("Horizontal"), 0);
}

}  // namespace
}  // namespace zf::test
