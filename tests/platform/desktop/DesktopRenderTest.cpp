// The window's pictures: the scene from the main camera, the colour curves, the quality levels,
// the UI and the GUI pass, and clicks and keys arriving as SDL events (under the host's dialogs
// too).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "DesktopFixture.h"
#include "core/render/Camera.h"
#include "core/render/ColorCorrectionCurves.h"
#include "core/render/Gui.h"
#include "core/render/Light.h"
#include "core/render/MeshRenderer.h"
#include "core/render/Screen.h"
#include "core/ui/Button.h"
#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "core/ui/UIRect.h"
#include "platform/desktop/GlRenderer.h"

namespace zf {
namespace {

// Draws a texture in the GUI pass, as the crosshair does.
class GuiDrawer : public Behaviour {
  ZF_COMPONENT(GuiDrawer, Behaviour)
 public:
  std::shared_ptr<const Texture> texture;
  Rect rect;
  void onGui() override { engine().render().drawTexture(rect, texture); }
};

}  // namespace

ZF_REGISTER(GuiDrawer) {}

namespace {

using test::DesktopFixture;
using test::Rgb;

int brightness(Rgb c) {
  return c.r + c.g + c.b;
}

class DesktopRenderTest : public DesktopFixture {
 protected:
  void SetUp() override { open(); }

  Camera& camera(Vec3 position, Vec3 euler, Color background = {0.5f, 0.5f, 0.5f, 1}) {
    SceneObject& o = world->createObject("Main Camera");
    o.tag = "MainCamera";
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    Camera& c = o.addComponent<Camera>();
    c.backgroundColor = background;
    return c;
  }
  MeshRenderer& box(Vec3 position, Vec3 scale, Color color,
                    PrimitiveType shape = PrimitiveType::Box) {
    SceneObject& o = world->createObject("Box");
    o.transform().setPosition(position);
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh.ptr = Mesh::primitive(shape);
    r.setColor(color);
    return r;
  }
  // Screen pixel (top-left origin) of a world point.
  static std::pair<int, int> onScreen(const Camera& cam, Vec3 p) {
    const Vec3 s = cam.worldToScreenPoint(p);
    return {static_cast<int>(s.x), Screen::of(cam.world()).height() - 1 - static_cast<int>(s.y)};
  }
  GlRenderer& renderer() { return static_cast<GlRenderer&>(desktop->renderer()); }
};

TEST_F(DesktopRenderTest, MeshesAreDrawnShadedFromTheMainCameraOverItsBackground) {
  camera({0, 2, -5}, {20, 0, 0}, {0.2f, 0.4f, 0.6f, 1});
  SceneObject& red = box({0, 0, 0}, {2, 2, 2}, {0.9f, 0.1f, 0.1f, 1}).object();
  red.transform().setEulerAngles({0, 40, 0});
  const auto centre = capture(160, 95);
  EXPECT_GT(centre.r, centre.g + 60);
  EXPECT_GT(centre.r, centre.b + 60);
  // Around it the sky, paler than the background colour this near the horizon.
  const auto corner = pixel(5, 5);
  EXPECT_GT(corner.b, corner.r + 30);
  EXPECT_GT(corner.r, 51 + 10);
  // Two faces turned differently to the light are shaded differently.
  const auto left = pixel(140, 100), right = pixel(185, 100);
  EXPECT_GT(std::abs(brightness(left) - brightness(right)), 20);
  EXPECT_GT(left.r, left.g);
  EXPECT_GT(right.r, right.g);
  // A see-through pane in front lets the box show through its colour.
  box({0, 0, -2}, {4, 4, 1}, {0.1f, 0.1f, 0.9f, 0.5f});
  const auto mixed = capture(160, 95);
  EXPECT_GT(mixed.b, 80);
  EXPECT_GT(mixed.r, 60);
}

TEST_F(DesktopRenderTest, TheSkyFadesFromTheBackgroundOverheadToHazeWithTheSunInIt) {
  // No light in the scene: the default sun stands 50 degrees up, at heading 150.
  Camera& cam = camera({0, 1, 0}, {0, -30, 0}, {0.2f, 0.4f, 0.8f, 1});
  const auto horizon = capture(160, 80);  // just above the middle, away from the sun
  EXPECT_GT(horizon.r, 51 + 60) << "pale haze at the horizon";
  EXPECT_GT(horizon.b, horizon.r);
  cam.transform().setEulerAngles({-50, 150, 0});
  const auto sun = capture(160, 90);
  EXPECT_GT(brightness(sun), 3 * 240);
}

TEST_F(DesktopRenderTest, TheColourCurvesApplyWhileEnabledOnTheMainCamera) {
  // Looking straight up: the sky is the background colour there.
  Camera& cam = camera({0, 0, -5}, {-90, 0, 0}, {0.25f, 0.5f, 0.75f, 1});
  auto& curves = cam.object().addComponent<ColorCorrectionCurves>();
  curves.setRedPoints({{0, 1}, {1, 0}});  // red inverted
  const auto corrected = capture(10, 10);
  EXPECT_NEAR(corrected.r, 191, 3);
  EXPECT_NEAR(corrected.g, 128, 3);
  EXPECT_NEAR(corrected.b, 191, 3);
  curves.saturation = 0;  // grey
  const auto grey = capture(10, 10);
  EXPECT_NEAR(grey.r, grey.g, 2);
  EXPECT_NEAR(grey.g, grey.b, 2);
  curves.setEnabled(false);
  const auto plain = capture(10, 10);
  EXPECT_NEAR(plain.r, 64, 2);
  EXPECT_NEAR(plain.g, 128, 2);
  EXPECT_NEAR(plain.b, 191, 2);
}

TEST_F(DesktopRenderTest, QualityLevelsChangeTheResolutionAndTheShadows) {
  const Camera& cam = camera({0, 6, -6}, {45, 0, 0});
  SceneObject& light = world->createObject("Directional Light");
  light.addComponent<Light>();
  light.transform().setEulerAngles({90, 0, 0});  // straight down
  box({0, 0, 0}, {10, 1, 10}, {0.8f, 0.8f, 0.8f, 1}, PrimitiveType::Plane);
  box({0, 1.5f, 0}, {1, 1, 1}, {0.8f, 0.8f, 0.8f, 1});
  const auto [sx, sy] = onScreen(cam, {0, 0, -0.4f});     // in the box's shadow
  const auto [lx, ly] = onScreen(cam, {2.5f, 0, -0.4f});  // in the light
  struct Level {
    int level;
    int sceneWidth;
    bool shadowed;
  };
  for (const Level l : {Level{0, 160, false}, Level{1, 320, false}, Level{2, 320, true}}) {
    engine->render().setQualityLevel(l.level);
    const auto shade = capture(sx, sy);
    const auto lit = pixel(lx, ly);
    EXPECT_EQ(renderer().sceneWidth(), l.sceneWidth) << l.level;
    EXPECT_EQ(brightness(lit) - brightness(shade) > 100, l.shadowed)
        << l.level << ": " << brightness(lit) << " vs " << brightness(shade);
  }
}

TEST_F(DesktopRenderTest, MeshesSharingAMeshAndAMaterialAreDrawnInOneCall) {
  const Camera& cam = camera({0, 6, -6}, {45, 0, 0});
  SceneObject& light = world->createObject("Directional Light");
  light.addComponent<Light>();
  light.transform().setEulerAngles({90, 0, 0});  // straight down
  const long long boxTriangles = Mesh::primitive(PrimitiveType::Box)->triangleCount();
  const long long groundTriangles = Mesh::primitive(PrimitiveType::Plane)->triangleCount();
  box({0, 0, 0}, {10, 1, 10}, {0.2f, 0.2f, 0.2f, 1}, PrimitiveType::Plane);
  engine->render().setQualityLevel(0);  // no shadows
  frame();
  const DrawCounts ground = renderer().counts();
  // Three boxes of one mesh and the plain (white) material: one call.
  const Vec3 places[] = {{-2, 0.5f, 0}, {0, 0.5f, 1}, {2, 0.5f, 0}};
  for (const Vec3 at : places) {
    SceneObject& o = world->createObject("Plain");
    o.transform().setPosition(at);
    o.addComponent<MeshRenderer>().mesh.ptr = Mesh::primitive(PrimitiveType::Box);
  }
  frame();
  const DrawCounts plain = renderer().counts();
  EXPECT_EQ(plain.drawCalls - ground.drawCalls, 1);
  EXPECT_EQ(plain.triangles - ground.triangles, 3 * boxTriangles);
  // A box of a material of its own: a call of its own.
  box({0, 0.5f, -1.5f}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
  frame();
  const DrawCounts four = renderer().counts();
  EXPECT_EQ(four.drawCalls - plain.drawCalls, 1);
  EXPECT_EQ(four.triangles - plain.triangles, boxTriangles);
  // With shadows, one more call per mesh: the ground's and the four boxes'.
  engine->render().setQualityLevel(2);
  frame();
  const DrawCounts shadowed = renderer().counts();
  EXPECT_EQ(shadowed.drawCalls - four.drawCalls, 2);
  EXPECT_EQ(shadowed.triangles - four.triangles, groundTriangles + 4 * boxTriangles);
  EXPECT_GE(desktop->drawCounts().drawCalls, shadowed.drawCalls);  // the UI's too
  // Each instance stands where its own object does.
  for (const Vec3 at : places) {
    const auto [x, y] = onScreen(cam, at + Vec3(0, 0.5f, 0));
    EXPECT_GT(brightness(capture(x, y)), 3 * 150) << at.x;
  }
}

TEST_F(DesktopRenderTest, WithoutAMainCameraTheScreenIsClearedAndTheUiStillDrawn) {
  SceneObject& canvas = world->createObject("Canvas");
  canvas.addComponent<Canvas>().referenceResolution = {320, 180};
  SceneObject& panel = world->createObject("Panel", &canvas.transform());
  panel.addComponent<UIRect>().setFixed({0, 1}, {50, -30},
                                        {60, 40});  // centre 50, 30 from top-left
  panel.addComponent<Image>().color = {0, 1, 0, 1};
  const auto inside = capture(50, 30);
  EXPECT_EQ(inside.g, 255);
  EXPECT_EQ(inside.r, 0);
  const auto outside = pixel(200, 120);
  const Color clear = GlRenderer::kNoCameraColor;
  EXPECT_NEAR(outside.r, clear.r * 255, 2);
  EXPECT_NEAR(outside.b, clear.b * 255, 2);
}

TEST_F(DesktopRenderTest, GuiTexturesAreUploadedOnceAndDrawnAtTheirRects) {
  auto texture = std::make_shared<Texture>("mark", 4, 4, Color{1, 0, 1, 1});
  auto& drawer = world->createObject("Crosshair").addComponent<GuiDrawer>();
  drawer.texture = texture;
  drawer.rect = {100, 50, 20, 20};
  const std::size_t before = renderer().textures().uploads();
  const auto mark = capture(110, 60);
  EXPECT_EQ(mark.r, 255);
  EXPECT_EQ(mark.g, 0);
  EXPECT_EQ(mark.b, 255);
  for (int i = 0; i < 5; ++i)
    frame();
  EXPECT_EQ(renderer().textures().uploads(), before + 1);
  EXPECT_EQ(texture->heldBytes(), 0u) << "uploaded, its pixels are the GPU's alone";
  // Another texture is another upload; a texture gone frees its entry.
  drawer.texture = std::make_shared<Texture>("other", 2, 2);
  texture.reset();
  frame();
  frame();
  EXPECT_EQ(renderer().textures().uploads(), before + 2);
  EXPECT_EQ(renderer().textures().size(), 1u);
}

SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  return e;
}

TEST_F(DesktopRenderTest, PushedSdlEventsClickButtonsAndTypeIntoTheConsole) {
  SceneObject& canvas = world->createObject("Canvas");
  canvas.addComponent<Canvas>().referenceResolution = {320, 180};
  SceneObject& start = world->createObject("Start", &canvas.transform());
  start.addComponent<UIRect>().setFixed({0.5f, 0.5f}, {0, 0}, {100, 50});
  start.addComponent<Image>();
  int clicks = 0;
  start.addComponent<Button>().onClick.addListener([&] { ++clicks; });
  frame();
  SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, 160, 90), up = mouse(SDL_MOUSEBUTTONUP, 160, 90);
  SDL_PushEvent(&down);
  SDL_PushEvent(&up);
  frame();  // the events reach the widget input
  frame();  // and are handled at the start of the next frame
  EXPECT_EQ(clicks, 1);

  std::vector<std::string> lines;
  desktop->setConsole([&](const std::string& line) {
    lines.push_back(line);
    return std::string("ok");
  });
  // The backquote opens the console; keys then type into it, not into the game.
  SDL_Event grave = key(SDL_KEYDOWN, SDL_SCANCODE_GRAVE);
  SDL_PushEvent(&grave);
  frame();
  ASSERT_TRUE(desktop->consoleOpen());
  frame();  // the input line takes the focus
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "frames 2");
  SDL_PushEvent(&text);
  frame();
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event enter = key(type, SDL_SCANCODE_RETURN);
    SDL_PushEvent(&enter);
    frame();
  }
  desktop->runConsoleLines();
  EXPECT_EQ(lines, (std::vector<std::string>{"frames 2"}));
  // Up brings the line back.
  for (SDL_Scancode code : {SDL_SCANCODE_UP, SDL_SCANCODE_RETURN}) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e = key(type, code);
      SDL_PushEvent(&e);
      frame();
    }
  }
  desktop->runConsoleLines();
  EXPECT_EQ(lines, (std::vector<std::string>{"frames 2", "frames 2"}));
  SDL_Event again = key(SDL_KEYDOWN, SDL_SCANCODE_GRAVE);
  SDL_PushEvent(&again);
  frame();
  EXPECT_FALSE(desktop->consoleOpen());
  // Closing the window asks the program to stop.
  EXPECT_FALSE(desktop->closeRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  frame();
  EXPECT_TRUE(desktop->closeRequested());
}

TEST_F(DesktopRenderTest, ARewardedVideoCoversTheScreenAndKeepsClicksFromTheGame) {
  camera({0, 0, -5}, {0, 0, 0}, {1, 1, 1, 1});
  SceneObject& canvas = world->createObject("Canvas");
  canvas.addComponent<Canvas>().referenceResolution = {320, 180};
  SceneObject& start = world->createObject("Start", &canvas.transform());
  start.addComponent<UIRect>().setFixed({0.5f, 0.5f}, {0, 0}, {100, 50});
  start.addComponent<Image>().color = {1, 1, 1, 0};
  int clicks = 0;
  start.addComponent<Button>().onClick.addListener([&] { ++clicks; });
  android->call("ShowAD_JL");
  const auto card = capture(160, 150);
  EXPECT_LT(brightness(card), 100);  // the dark card over the white background
  SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, 160, 90), up = mouse(SDL_MOUSEBUTTONUP, 160, 90);
  SDL_PushEvent(&down);
  SDL_PushEvent(&up);
  frame();
  frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(DesktopRenderTest, ATapUnderAnAdNoticeReachesTheButtonWhileTheAdCardTakesIt) {
  camera({0, 0, -5}, {0, 0, 0}, {1, 1, 1, 1});
  SceneObject& canvas = world->createObject("Canvas");
  canvas.addComponent<Canvas>().referenceResolution = {320, 180};
  // In the top left corner, where the notice shows.
  SceneObject& rate = world->createObject("Rate", &canvas.transform());
  rate.addComponent<UIRect>().setFixed({0, 1}, {40, -18}, {80, 36});
  rate.addComponent<Image>().color = {1, 1, 1, 0};
  int clicks = 0;
  rate.addComponent<Button>().onClick.addListener([&] { ++clicks; });
  frame();
  for (const bool cards : {false, true}) {
    SCOPED_TRACE(cards ? "cards" : "notices");
    desktop->detach();
    desktop->attach(*world, input, *ui, android.get(), quickGame.get(), cards);
    clicks = 0;
    auto ad = quickGame->createInterstitialAd({});
    ad->show();
    frame();
    if (!cards) {
      EXPECT_LT(brightness(capture(30, 18)), 600);  // the notice's dark label is over the button
    }
    // The pointer rests on it a frame, as a player's would, then taps.
    SDL_WarpMouseInWindow(nullptr, 30, 18);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 30;
    move.motion.y = 18;
    SDL_PushEvent(&move);
    frame();
    frame();
    SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, 30, 18), up = mouse(SDL_MOUSEBUTTONUP, 30, 18);
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
    frame();
    frame();
    EXPECT_EQ(clicks, cards ? 0 : 1);
  }
}

}  // namespace
}  // namespace zf
