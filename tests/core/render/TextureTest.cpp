/*
 * Paints textures from JSON descriptions and reads single pixels back, then does the same for
 * sprites loaded through AssetLibrary. Pixels are chosen well inside or outside a shape, and x
 * runs right and y down from the top left corner. Colours are stored as bytes, so fractions are
 * compared with a tolerance of a step or two of 1/255, while 0 and 1 are exact. Faulty
 * descriptions must raise an AssetError that names the field, and for sprites also the file and
 * the entry.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/render/Texture.h"
#include "core/render/TextureDrawing.h"
#include "core/scene/Assets.h"
#include "support/TempDir.h"

namespace zf {
namespace {

Texture draw(const char* description) {
  return drawTexture(Json::parse(description), "t");
}

TEST(TextureTest, SolidPicturesAreOneColour) {
  const Texture t = draw(R"({"width": 3, "height": 2, "color": [1, 0, 0, 0.5]})");
  EXPECT_EQ(t.width(), 3);
  EXPECT_EQ(t.height(), 2);
  // Four bytes a pixel, one for each channel.
  EXPECT_EQ(t.pixels().size(), 3u * 2u * 4u);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const Color c = t.pixel(x, y);
      EXPECT_EQ(c.r, 1);
      EXPECT_EQ(c.g, 0);
      // Half of 255 is 127.5, which no byte can hold, so the alpha is off by up to one step.
      EXPECT_NEAR(c.a, 0.5f, 1.0f / 255);
    }
  // Columns end at 2; a read past them gives a clear pixel.
  EXPECT_EQ(t.pixel(3, 0).a, 0);  // outside
}

// Released pixels are painted again from the description when read; a picture drawn by hand has
// nothing else and keeps them.
TEST(TextureTest, ReleasedPixelsArePaintedAgainUnlessDrawnByHand) {
  // Given to the constructor, this painter can be run again; the same kind of call made directly
  // on a texture, as with byHand, leaves no record to repaint from.
  const auto dot = [](Texture& t) { t.setPixel(1, 1, {1, 0, 0, 1}); };
  Texture byHand("hand", 3, 3, {0, 0, 1, 1});
  byHand.setPixel(0, 0, {0, 1, 0, 1});
  struct Case {
    const char* name;
    Texture texture;
    bool released;
  };
  // Taken by value, since the elements of the list are const and releasing changes the texture.
  for (Case c : {Case{"solid", Texture("solid", 3, 3, {0, 0, 1, 1}), true},
                 Case{"painted", Texture("painted", 3, 3, {0, 0, 1, 1}, dot), true},
                 Case{"by hand", byHand, false}}) {
    // A copy, so that it outlives the release.
    const std::vector<std::uint8_t> before = c.texture.pixels();
    EXPECT_EQ(c.texture.releasePixels(), c.released) << c.name;
    // Must come before pixels() is called again, as that read paints the picture anew and the
    // texture would hold its bytes once more.
    EXPECT_EQ(c.texture.heldBytes(), c.released ? 0u : before.size()) << c.name;
    EXPECT_EQ(c.texture.pixels(), before) << c.name;
  }
}

TEST(TextureTest, ACrosshairHasArmsAndAClearCentre) {
  const Texture t = draw(R"({"shape": "crosshair", "size": 32, "thickness": 2, "gap": 4,
                             "color": "white"})");
  // With size 32 the centre line runs between pixels 15 and 16. A thickness of 2 therefore covers
  // columns 15 and 16, and a gap of 4 leaves the middle clear.
  EXPECT_EQ(t.pixel(16, 16).a, 0);  // the gap
  EXPECT_EQ(t.pixel(16, 8).a, 1);   // the upper arm, straddling the centre line
  EXPECT_EQ(t.pixel(15, 8).a, 1);
  EXPECT_EQ(t.pixel(14, 8).a, 0);   // beside it
  EXPECT_EQ(t.pixel(25, 15).a, 1);  // the right arm
  EXPECT_EQ(t.pixel(2, 2).a, 0);    // a corner
  const Texture dotted = draw(R"({"shape": "crosshair", "size": 32, "dot": true})");
  EXPECT_EQ(dotted.pixel(16, 16).a, 1);
}

TEST(TextureTest, CirclesRingsAndFrames) {
  const Texture circle = draw(R"({"shape": "circle", "size": 20})");
  EXPECT_EQ(circle.pixel(10, 10).a, 1);
  // The centre of the corner pixel is about 13.4 from the middle, beyond the radius of 10.
  EXPECT_EQ(circle.pixel(0, 0).a, 0);
  const Texture ring =
      draw(R"({"shape": "ring", "size": 20, "thickness": 2, "background": "black"})");
  EXPECT_EQ(ring.pixel(10, 10), (Color{0, 0, 0, 1}));  // the background shows inside
  // This pixel's centre is about 9.5 from the middle, in the band between 8 and 10 that a
  // thickness of 2 gives; the colour defaults to white.
  EXPECT_EQ(ring.pixel(10, 0), (Color{1, 1, 1, 1}));
  const Texture frame = draw(R"({"shape": "frame", "width": 10, "height": 6, "thickness": 1})");
  EXPECT_EQ(frame.pixel(0, 3).a, 1);
  // Column 9 is the last of ten, so this is the right edge.
  EXPECT_EQ(frame.pixel(9, 3).a, 1);
  EXPECT_EQ(frame.pixel(5, 3).a, 0);
}

TEST(TextureTest, NoiseBlendsPatchesOfColourOverTheBackgroundTheSameWayEachTime) {
  const char* d = R"({"shape": "noise", "size": 32, "seed": 5, "frequency": 4, "contrast": 3,
                      "color": [1, 0, 0, 1], "background": [0, 0, 1, 1]})";
  const Texture a = draw(d), b = draw(d);
  EXPECT_EQ(a.pixels(), b.pixels());
  int reddish = 0, bluish = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const Color c = a.pixel(x, y);
      // Red and blue weights add up to 1 in a blend, and each is rounded to a byte on its own,
      // hence two steps of tolerance.
      EXPECT_NEAR(c.r + c.b, 1, 2.0f / 255) << "a blend of the two";
      reddish += c.r > 0.9f;
      bluish += c.b > 0.9f;
    }
  // Both colours must show nearly pure somewhere; an even purple would pass the sum check above.
  EXPECT_GT(reddish, 0);
  EXPECT_GT(bluish, 0);
  EXPECT_NE(draw(R"({"shape": "noise", "size": 32, "seed": 6, "frequency": 4})").pixels(),
            draw(R"({"shape": "noise", "size": 32, "seed": 5, "frequency": 4})").pixels());
}

TEST(TextureTest, DrawingsPaintTheirLayersInOrderWithSmoothEdges) {
  // The layers are a gradient panel, a red disc with a hole erased in it, a stroked blue rect, and
  // a red triangle cut off at y = 10. Later ones work on what earlier ones left.
  const Texture t = draw(R"({"shape": "drawing", "width": 40, "height": 20, "layers": [
      {"rect": [0, 0, 40, 20], "radius": 8, "gradient": ["white", "black"]},
      {"circle": [10, 10, 6], "color": "red"},
      {"circle": [10, 10, 3], "erase": true},
      {"rect": [24, 4, 12, 12], "stroke": 2, "color": [0, 0, 1, 1]},
      {"polygon": [[20, 0], [23, 0], [23, 20]], "color": "red", "clip": [0, 0, 40, 10]}]})");
  // The corner's circle is centred on (8, 8) with radius 8, and this pixel's centre is about 10.6
  // away.
  EXPECT_EQ(t.pixel(0, 0).a, 0) << "outside the rounded corner";
  EXPECT_EQ(t.pixel(20, 19).a, 1);
  EXPECT_GT(t.pixel(30, 1).r, t.pixel(30, 18).r) << "light at the top, dark at the bottom";
  // About 7.8 from the corner's centre, just inside the radius of 8, so the edge passes through
  // this pixel.
  const Color edge = t.pixel(2, 2);  // on the corner's curve: partly covered
  EXPECT_GT(edge.a, 0.05f);
  EXPECT_LT(edge.a, 0.95f);
  // About 4.5 from the disc's centre, between the erased radius of 3 and the outer 6.
  EXPECT_EQ(t.pixel(10, 5), (Color{1, 0, 0, 1})) << "the later layer over the earlier";
  EXPECT_EQ(t.pixel(10, 10).a, 0) << "erased";
  // The rect starts at x = 24 and the stroke of 2 reaches inward to 26, which takes in column 25.
  EXPECT_EQ(t.pixel(25, 10), (Color{0, 0, 1, 1})) << "the stroke lies inside the edge";
  EXPECT_NE(t.pixel(30, 10), (Color{0, 0, 1, 1})) << "and leaves the middle";
  EXPECT_EQ(t.pixel(22, 5).g, 0) << "the polygon, inside its clip";
  // The triangle itself reaches this pixel, but the clip ends at y = 10, so the grey of the panel
  // is seen; red paint would have no green.
  EXPECT_GT(t.pixel(22, 15).g, 0) << "and not below it";
  // Clear pixels take their painted neighbours' colour, so filtering keeps edges clean.
  const Texture dot = draw(
      R"({"shape": "drawing", "size": 16, "layers": [{"circle": [8, 8, 4], "color": "red"}]})");
  // About 4.5 from the centre of a disc of radius 4: no paint, yet it carries the red of its
  // neighbour.
  EXPECT_EQ(dot.pixel(8, 3).a, 0);
  EXPECT_EQ(dot.pixel(8, 3).r, 1);
  EXPECT_EQ(dot.pixel(0, 0), (Color{0, 0, 0, 0})) << "far from any paint";
  // Growing a shape under a copy of itself outlines it.
  const Texture ring = draw(R"({"shape": "drawing", "size": 16, "layers": [
      {"circle": [8, 8, 4], "grow": 2, "color": "black"}, {"circle": [8, 8, 4]}]})");
  // The black copy grows from radius 4 to 6 and shows around the white one painted over it.
  EXPECT_EQ(ring.pixel(8, 3), (Color{0, 0, 0, 1}));
  EXPECT_EQ(ring.pixel(8, 8), (Color{1, 1, 1, 1}));
}

TEST(TextureTest, BadDescriptionsNameTheField) {
  // A description and a piece of the message it must cause. Faults inside a layer carry its index,
  // as in layers[1] for the second one. Layers belong to drawings alone, so even an empty list is
  // refused on a circle. The last case is valid in form, and is refused for the size of its
  // coordinates.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"shape": "star"})", "shape"},
      {R"({"size": 0})", "size"},
      {R"({"size": 4, "width": 8})", "either size or width"},
      {R"({"color": "mauve"})", "color: unknown colour"},
      {R"({"colour": "red"})", "colour: unknown key"},
      {R"({"shape": "noise", "width": 8, "height": 4})", "square"},
      {R"({"shape": "drawing"})", "layers"},
      {R"({"shape": "circle", "layers": []})", "layers"},
      {R"({"shape": "drawing", "layers": [{"rect": [0, 0, 4, 4]}, {"radius": 2}]})",
       "layers[1]: expected one of rect"},
      {R"({"shape": "drawing", "layers": [{"circle": [1, 1, 1], "line": [0, 0, 1, 1]}]})",
       "layers[0]: expected one of"},
      {R"({"shape": "drawing", "layers": [{"rect": [0, 0, 4]}]})", "layers[0]: rect: expected 4"},
      {R"({"shape": "drawing", "layers": [{"polygon": [[0, 0], [1, 1]]}]})",
       "polygon: expected three"},
      {R"({"shape": "drawing", "layers": [{"circle": [1, 1, 1], "radius": 2}]})",
       "radius: only rects"},
      {R"({"shape": "drawing", "layers": [{"circle": [1, 1, 1], "gradient": ["red"]}]})",
       "gradient"},
      {R"({"shape": "drawing", "layers": [{"circle": [1, 1, 1], "colour": "red"}]})",
       "colour: unknown key"},
      {R"({"shape": "drawing", "layers": [{"line": [0, 0, 1e9, 1], "width": 2}]})", "too large"},
  };
  for (const auto& [description, fragment] : cases) {
    try {
      drawTexture(Json::parse(description), "hudDot");
      // Reached only if the description was accepted.
      ADD_FAILURE() << description;
    } catch (const AssetError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(fragment), std::string::npos) << what;
    }
  }
}

TEST(SpriteAssetTest, SpritesShowATexturesRectOrDrawThemselves) {
  const test::TempDir tmp("zf-sprite-assets");
  const auto root = tmp.path();
  std::filesystem::create_directories(root / "assets");
  // Both files are written by temporaries that close with their statement, so they are complete
  // when the library is made.
  std::ofstream(root / "assets" / "textures.json") << R"({"atlas": {"width": 64, "height": 32}})";
  std::ofstream(root / "assets" / "sprites.json") << R"({
      "left": {"texture": "atlas", "rect": [0, 0, 32, 32], "pivot": [0, 1]},
      "dot": {"shape": "circle", "size": 8, "pivot": [0.5, 0.5]},
      "framed": {"texture": "atlas", "rect": [0, 0, 32, 16], "border": [4, 3, 5, 6]},
      "panel": {"shape": "circle", "size": 16, "border": [6, 6, 6, 6]},
      "outside": {"texture": "atlas", "rect": [40, 0, 32, 32]},
      "missing": {"texture": "nope"},
      "wideBorder": {"shape": "circle", "size": 16, "border": [9, 0, 8, 0]},
      "badBorder": {"texture": "atlas", "border": [1, 2, 3]}})";
  AssetLibrary assets(root.string());

  const auto left = assets.get<Sprite>("left");
  // The same pointer, so sprites cut from one atlas share its texture.
  EXPECT_EQ(left->texture, assets.get<Texture>("atlas"));
  EXPECT_EQ(left->rect, (Rect{0, 0, 32, 32}));
  EXPECT_EQ(left->pivot, Vec2(0, 1));
  const auto dot = assets.get<Sprite>("dot");
  EXPECT_EQ(dot->texture->width(), 8);
  // With no rect given, the sprite shows the whole picture it drew.
  EXPECT_EQ(dot->rect, (Rect{0, 0, 8, 8}));
  // A sprite counts as sliced through its border, and this one has none.
  EXPECT_FALSE(dot->sliced());
  const auto framed = assets.get<Sprite>("framed");
  EXPECT_EQ(framed->border, Vec4(4, 3, 5, 6));
  EXPECT_TRUE(framed->sliced());
  // Borders of 6 and 6 fit into 16; wideBorder below fails because 9 + 8 = 17 does not.
  EXPECT_EQ(assets.get<Sprite>("panel")->border, Vec4(6, 6, 6, 6));
  // The rect of outside ends at 40 + 32 = 72 in an atlas 64 wide, missing names a texture that is
  // not there, and badBorder has three numbers where four are needed.
  for (const char* bad : {"outside", "missing", "wideBorder", "badBorder"}) {
    try {
      assets.get<Sprite>(bad);
      ADD_FAILURE() << bad;
    } catch (const AssetError& e) {
      // For missing too, the message starts with the sprite's own file and name, although it is
      // the texture that cannot be found.
      EXPECT_TRUE(std::string(e.what()).starts_with((root / "assets" / "sprites.json").string() +
                                                    ": " + bad + ": "))
          << e.what();
    }
  }
}

}  // namespace
}  // namespace zf
