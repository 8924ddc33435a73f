/*
 * Runs colours through a ColorCorrectionCurves component and compares what comes back: the curve
 * of a channel, clamping, saturation, and the points of a curve read from JSON. Most fields are
 * set through set(), which finds them by registered name and reads JSON, so the path a scene takes
 * is exercised along with apply(). The fixture adds a new effect for each test, so a curve set in
 * one does not reach the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/render/ColorCorrectionCurves.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

const Color kColors[] = {
    {0, 0, 0, 1}, {1, 1, 1, 1}, {0.5f, 0.25f, 0.75f, 0.5f}, {0.1f, 0.9f, 0.333f, 0}, {1, 0, 0, 1},
};

// Reading a field requires a resolver, but curves and numbers hold no object paths, so null
// answers are enough.
class NoRefs final : public RefResolver {
 public:
  SceneObject* resolveObject(const std::string&) override { return nullptr; }
  Component* resolveComponent(const std::string&, const ClassInfo&) override { return nullptr; }
  std::string pathOf(const SceneObject*) override { return {}; }
  std::string pathOf(const Component*) override { return {}; }
};

class ColorCorrectionTest : public test::TestWorld {
 protected:
  ColorCorrectionCurves& effect =
      world.createObject("Main Camera").addComponent<ColorCorrectionCurves>();

  // Sets a field by its registered name, as a scene file does.
  void set(const char* field, const char* json) {
    NoRefs refs;
    const FieldInfo* f = effect.classInfo().field(field);
    ASSERT_NE(f, nullptr) << field;
    f->read(static_cast<Component*>(&effect), Json::parse(json), refs);
  }
};

TEST_F(ColorCorrectionTest, IdentityCurvesLeaveColoursUnchanged) {
  for (const Color& c : kColors)
    EXPECT_EQ(effect.apply(c), c);
}

TEST_F(ColorCorrectionTest, CurvesMapEachChannelAndKeepAlpha) {
  set("redChannel", "[[0, 1], [1, 0]]");  // inverted red
  set("blueChannel", "[[0, 0], [1, 0.5]]");
  // Red 0.25 on the falling line gives 0.75 and blue 0.8 is halved to 0.4; green still has its
  // default curve.
  const Color out = effect.apply({0.25f, 0.6f, 0.8f, 0.3f});
  EXPECT_FLOAT_EQ(out.r, 0.75f);
  EXPECT_FLOAT_EQ(out.g, 0.6f);
  EXPECT_FLOAT_EQ(out.b, 0.4f);
  EXPECT_FLOAT_EQ(out.a, 0.3f);
  // Inputs and results outside [0, 1] are clamped.
  EXPECT_FLOAT_EQ(effect.apply({-1, 2, 3, 1}).r, 1);
  // Green 2 is clamped to 1; red -1 above became 0, which the inverted curve maps to 1.
  EXPECT_FLOAT_EQ(effect.apply({-1, 2, 3, 1}).g, 1);
  set("greenChannel", "[[0, 0], [1, 2]]");
  // Here the input is in range and the result is not: the curve gives 1.6 at 0.8.
  EXPECT_FLOAT_EQ(effect.apply({0, 0.8f, 0, 1}).g, 1);
}

TEST_F(ColorCorrectionTest, SaturationFadesToGreyOrStrengthens) {
  set("saturation", "0");
  const Color grey = effect.apply({1, 0, 0, 1});
  // Pure red leaves just its luminance weight in all three channels.
  EXPECT_NEAR(grey.r, 0.2126f, 1e-6f);
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(grey.g, grey.b);
  effect.saturation = 2;
  const Color strong = effect.apply({0.6f, 0.5f, 0.4f, 1});
  // The luminance is about 0.514, with red above it and blue below, so saturation over 1 drives
  // the two further apart.
  EXPECT_GT(strong.r, 0.6f);
  EXPECT_LT(strong.b, 0.4f);
}

TEST_F(ColorCorrectionTest, SceneCurvesReadBackAsTheirPoints) {
  set("greenChannel", "[[0, 0.1], [0.5, 0.7], [1, 0.9]]");
  EXPECT_EQ(effect.greenPoints(), (std::vector<Vec2>{{0, 0.1f}, {0.5f, 0.7f}, {1, 0.9f}}));
  EXPECT_FLOAT_EQ(effect.greenChannel.evaluate(0.5f), 0.7f);
}

}  // namespace
}  // namespace zf
