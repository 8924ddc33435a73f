/*
 * Checks the text form of one frame of input and the replay of a session from such texts. A frame
 * lists the held buttons, the axis values and the pointer events; toText() writes them as three
 * sections on one line and parse() reads them back. The replay test records a live session frame
 * by frame, hands each parsed frame to replayNext() before running a frame, and expects game code
 * to see the same edges, axes and pointer events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/input/InputFixture.h"
#include "core/input/InputFrame.h"

namespace zf::test {
namespace {

InputFrame sample() {
  InputFrame f;
  f.held = {"Aim Shoulder", "Fire1"};
  // A third and 1e-7 have no short decimal form, so writing too few digits would break the round
  // trip.
  f.axes = {{"Horizontal", 0.5f}, {"Mouse X", -1.0f / 3.0f}, {"Vertical", 1e-7f}};
  f.pointers = {{PointerKind::Down, 0, {640, 360.25f}, 0},
                {PointerKind::Move, 3, {-1, 0.1f}, 0},
                {PointerKind::Up, 0, {641, 359}, 0},
                {PointerKind::Wheel, 0, {10, 20}, -1.5f}};
  return f;
}

TEST(InputFrameText, RoundTripsExactly) {
  InputFrame odd;
  // The names contain the format's own separators, its escape character and a line break, which
  // would split the text wrongly if written as they are.
  odd.held = {"100%", "a,b", "k=v", "line\nbreak", "x|y"};
  odd.axes = {{"a=b", -0.0f}, {"r,s", 0.123456789f}};
  const InputFrame frames[] = {InputFrame{}, sample(), odd};
  for (const InputFrame& f : frames) {
    const std::string text = f.toText();
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    InputFrame back;
    ASSERT_TRUE(InputFrame::parse(text, back)) << text;
    EXPECT_EQ(back, f) << text;
    // Floats compare -0 and 0 as equal, so a lost sign could show only in this comparison of the
    // texts.
    EXPECT_EQ(back.toText(), text);
  }
}

TEST(InputFrameText, HasAPinnedCompactForm) {
  EXPECT_EQ(InputFrame{}.toText(), "||");
  InputFrame f;
  f.held = {"Fire1", "Jump"};
  f.axes = {{"Horizontal", 0.5f}, {"Mouse X", -0.25f}};
  f.pointers = {{PointerKind::Down, 0, {640, 360}, 0}, {PointerKind::Wheel, 1, {1, 2}, 3}};
  // A pointer reads as kind and id, then x and y: d0:640:360 is pointer 0 going down at 640, 360.
  // A wheel event adds its amount as a fourth field.
  EXPECT_EQ(f.toText(), "Fire1,Jump|Horizontal=0.5,Mouse X=-0.25|d0:640:360,w1:1:2:3");
  InputFrame odd;
  odd.held = {"a,b"};
  EXPECT_EQ(odd.toText(), "a%2Cb||");
}

TEST(InputFrameText, RefusesWhatIsNotAFrame) {
  // In the axis rows 2 is outside -1..1, and 0.5x has text after the number. In the pointer rows x
  // is no known kind, only a wheel takes a fourth field and it must have one, and A is not a
  // pointer id.
  const char* bad[] = {
      "Fire1|",         // two sections
      "|||",            // four
      "Fire1,,Jump||",  // empty name
      "Jump,Jump||",    // twice
      "%Z1||",          // bad escape
      "%4||",           // cut escape
      "|Horizontal|",   // no value
      "|Horizontal=2|",
      "|Horizontal=nan|",
      "|Horizontal=0.5x|",
      "|=0.5|",
      "|Horizontal=1,Horizontal=0|",
      "||x0:1:2",
      "||d0:1",
      "||d0:1:2:3",
      "||w0:1:2",
      "||dA:1:2",
  };
  const InputFrame kept = sample();
  for (const char* text : bad) {
    // Starts out filled, so a parse that writes part of its result before failing would show. On
    // failure the target stays as it was and the error is set.
    InputFrame out = kept;
    std::string error;
    EXPECT_FALSE(InputFrame::parse(text, out, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(out, kept) << text;
  }
}

TEST(InputFrameText, AnEmptyTextIsAnIdleFrame) {
  // Filled first, to show that parse() clears what the frame held before.
  InputFrame f = sample();
  ASSERT_TRUE(InputFrame::parse("", f));
  EXPECT_EQ(f, InputFrame{});
}

TEST(InputFrameText, SortsNamesWhenReading) {
  InputFrame f;
  ASSERT_TRUE(InputFrame::parse("Jump,Fire1|Vertical=1,Horizontal=-1|", f));
  // Sorting gives frames with the same content the same order, which the equality checks in these
  // tests rely on.
  EXPECT_EQ(f.held, (std::vector<std::string>{"Fire1", "Jump"}));
  EXPECT_EQ(f.axes.front().first, "Horizontal");
}

class ReplayTest : public InputFixture {};

// What game code saw in one frame.
struct Seen {
  Edges fire, jump;
  float horizontal, mouse;
  friend bool operator==(const Seen&, const Seen&) = default;
};

TEST_F(ReplayTest, RecordedFramesReplayTheSameEdgesAndPointers) {
  std::vector<PointerEvent> handled;
  input.setPointerHandler([&](const PointerEvent& e) { handled.push_back(e); });

  // A live session: each entry is what happens before one frame.
  const std::vector<std::function<void()>> session = {
      [&] { input.setButton("Fire1", true); },
      [&] { input.axis("Horizontal", 0.75f); },
      [&] {
        input.press("Jump");
        input.queuePointer({PointerKind::Down, 0, {5, 6}, 0});
      },
      [&] {
        input.setButton("Fire1", false);
        input.addAxisDelta("Mouse X", -0.5f);
      },
      [&] {
        input.queuePointer({PointerKind::Up, 0, {5, 6}, 0});
      },
      [] {},
  };
  auto look = [&] {
    return Seen{edges("Fire1"), edges("Jump"), input.getAxis("Horizontal"),
                input.getAxis("Mouse X")};
  };
  std::vector<std::string> recording;
  std::vector<Seen> live;
  for (const auto& before : session) {
    before();
    frame();
    // Taken after frame(), since that is when the pending input becomes the current frame.
    recording.push_back(input.frame().toText());
    live.push_back(look());
  }
  // A copy, because the same handler fills `handled` again during the replay.
  const auto livePointers = handled;

  // Back to rest, then the same frames from their text; live input is ignored meanwhile.
  input.axis("Horizontal", 0);
  // Lets the edges of the live session pass, so the replay starts from rest as the recording did.
  frames(3);
  handled.clear();
  std::vector<Seen> replayed;
  for (const std::string& line : recording) {
    InputFrame f;
    ASSERT_TRUE(InputFrame::parse(line, f)) << line;
    // Has to come before frame(), which then takes its state from the text instead of from live
    // input.
    input.replayNext(f);
    // Live input held over the replayed frame and let go after it; game code must not see it.
    input.setButton("Cover", true);
    frame();
    input.setButton("Cover", false);
    replayed.push_back(look());
    EXPECT_FALSE(input.getButton("Cover"));
  }
  ASSERT_EQ(replayed.size(), live.size());
  for (std::size_t i = 0; i < live.size(); ++i)
    EXPECT_TRUE(replayed[i] == live[i]) << "frame " << i << ": " << recording[i];
  EXPECT_EQ(handled, livePointers);
  // The handler refers to the local `handled` and must not outlive it.
  input.setPointerHandler(nullptr);
}

}  // namespace
}  // namespace zf::test
