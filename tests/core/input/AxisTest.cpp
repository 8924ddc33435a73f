/*
 * Checks how an axis gets its value: at the start of a frame the levels set by the sources and the
 * deltas added since the last frame are summed and clamped to -1..1, and queries read that result
 * until the next frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/input/InputFixture.h"

namespace zf::test {
namespace {

class AxisTest : public InputFixture {};

TEST_F(AxisTest, SourcesAddUpAndTheSumIsClampedToUnit) {
  struct Case {
    float device, console, delta, expect;
  };
  // The second row sums to 1.3 and reads 1; a NaN level counts as 0. Rows can share one input
  // system because each overwrites both levels and the delta lapses after its frame.
  const Case cases[] = {
      {0.25f, 0, 0, 0.25f},
      {0.7f, 0.6f, 0, 1},
      {-3, 0, 0, -1},
      {0.5f, -0.5f, 0, 0},
      {0, 0, 4, 1},
      {-0.5f, 0, -0.25f, -0.75f},
      {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0},
  };
  for (const Case& c : cases) {
    input.setAxis("Horizontal", c.device, InputSystem::kDevice);
    input.axis("Horizontal", c.console);
    input.addAxisDelta("Horizontal", c.delta);
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), c.expect)
        << c.device << " + " << c.console << " + " << c.delta;
  }
}

TEST_F(AxisTest, LevelsStayAndDeltasCountForOneFrame) {
  input.axis("Vertical", 0.5f);
  input.addAxisDelta("Mouse X", 0.25f);
  input.addAxisDelta("Mouse X", 0.25f);
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.5f);
  EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 0.5f);
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.5f);
  EXPECT_EQ(input.getAxis("Mouse X"), 0);
  // Nothing changes inside a frame: the value is the one sampled at its start.
  input.axis("Vertical", -1);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.5f);
}

}  // namespace
}  // namespace zf::test
