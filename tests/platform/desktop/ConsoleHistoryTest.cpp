// Walking the console overlay's lines with the up and down keys.
#include <gtest/gtest.h>

#include "platform/desktop/ConsoleHistory.h"

namespace zf {
namespace {

TEST(ConsoleHistoryTest, UpGoesBackDownComesForwardToAnEmptyLine) {
  ConsoleHistory h;
  EXPECT_EQ(h.older(), "");
  EXPECT_EQ(h.newer(), "");
  h.add("tree");
  h.add("get /Player.position");
  h.add("get /Player.position");  // kept once
  h.add("   ");                   // blank: not kept
  h.add("quit");
  EXPECT_EQ(h.lines().size(), 3u);
  EXPECT_EQ(h.older(), "quit");
  EXPECT_EQ(h.older(), "get /Player.position");
  EXPECT_EQ(h.older(), "tree");
  EXPECT_EQ(h.older(), "tree");  // the oldest stays
  EXPECT_EQ(h.newer(), "get /Player.position");
  EXPECT_EQ(h.newer(), "quit");
  EXPECT_EQ(h.newer(), "");
  EXPECT_EQ(h.newer(), "");
  // Entering a line goes back to the end.
  h.older();
  h.older();
  h.add("prefs");
  EXPECT_EQ(h.older(), "prefs");
}

TEST(ConsoleHistoryTest, OnlyTheNewestLinesAreKept) {
  ConsoleHistory h;
  for (std::size_t i = 0; i < ConsoleHistory::kMaxLines + 10; ++i)
    h.add("frames " + std::to_string(i));
  EXPECT_EQ(h.lines().size(), ConsoleHistory::kMaxLines);
  EXPECT_EQ(h.lines().front(), "frames 10");
}

}  // namespace
}  // namespace zf
