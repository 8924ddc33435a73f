/*
 * Checks the draw list that GUI drawing leaves in engine.render(), not the picture on screen. A
 * small behaviour draws from onGui() while frame() runs the world; other tests call drawTexture()
 * directly, with a texture asset or a sprite name. The list is replaced by the next frame's draws,
 * while direct calls with no frame between them add up.
 */
#include <gtest/gtest.h>

#include "RenderTestWorld.h"
#include "core/object/Reflection.h"
#include "core/render/Gui.h"

namespace zf {
namespace {

// Draws a crosshair at the screen centre in the GUI pass, as the aiming behaviour does.
class CrosshairDrawer : public Behaviour {
  ZF_COMPONENT(CrosshairDrawer, Behaviour)
 public:
  Asset<Texture> crosshair;
  float dotSize = 0.5f;
  void onGui() override {
    if (!crosshair) return;
    const float w = dotSize * static_cast<float>(crosshair->width());
    const float h = dotSize * static_cast<float>(crosshair->height());
    // The rect is placed by its corner, so half the drawn size is taken off the screen centre.
    engine().render().drawTexture(
        {static_cast<float>(engine().render().screenWidth() / 2) - w * 0.5f,
         static_cast<float>(engine().render().screenHeight() / 2) - h * 0.5f, w, h},
        crosshair, {1, 1, 1, 0.8f});
  }
};
ZF_REGISTER(CrosshairDrawer) {}

class GuiTest : public test::RenderTestWorld {
 protected:
  std::shared_ptr<const Texture> cross = std::make_shared<const Texture>("cross", 64, 32);

  // Fills in both name and pointer by hand, so the library needs no entry for this texture.
  Asset<Texture> asset() {
    Asset<Texture> a;
    a.name = "cross";
    a.ptr = cross;
    return a;
  }
};

TEST_F(GuiTest, TheGuiPassRecordsThisFramesDraws) {
  auto& drawer = world.createObject("Player").addComponent<CrosshairDrawer>();
  drawer.crosshair = asset();
  frame();
  ASSERT_EQ(engine.render().guiDraws().size(), 1u);
  const GuiDraw& d = engine.render().guiDraws()[0];
  // At half size the 64 by 32 texture is 32 by 16, and on a 1280 by 720 screen it starts at 640 -
  // 16 = 624 and 360 - 8 = 352.
  EXPECT_EQ(d.rect, (Rect{624, 352, 32, 16}));
  EXPECT_EQ(d.texture, cross);
  // Drawn as a plain texture, the source is the whole picture; a sprite gives its own rect
  // instead.
  EXPECT_EQ(d.source, (Rect{0, 0, 64, 32}));
  EXPECT_EQ(d.color, (Color{1, 1, 1, 0.8f}));

  frame();
  EXPECT_EQ(engine.render().guiDraws().size(), 1u);  // one frame's worth, not two
  drawer.setEnabled(false);
  frame();
  EXPECT_TRUE(engine.render().guiDraws().empty());
}

TEST_F(GuiTest, SpritesDrawTheirRectAndUnknownNamesAreLoggedOnce) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "iconRifle";
  sprite->texture = cross;
  sprite->rect = {0, 0, 32, 32};
  engine.assets().add<Sprite>("iconRifle", sprite);

  engine.render().drawTexture({10, 10, 64, 64}, "iconRifle");
  ASSERT_EQ(engine.render().guiDraws().size(), 1u);
  EXPECT_EQ(engine.render().guiDraws()[0].source, (Rect{0, 0, 32, 32}));

  engine.render().drawTexture({0, 0, 1, 1}, "noSuchSprite");
  engine.render().drawTexture({0, 0, 1, 1}, "noSuchSprite");
  // The one draw is still iconRifle's, and the two failed calls share a single log entry.
  EXPECT_EQ(engine.render().guiDraws().size(), 1u);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("noSuchSprite"), std::string::npos);
}

TEST_F(GuiTest, NothingIsDrawnWithoutATextureOrARenderSystem) {
  engine.render().drawTexture({0, 0, 10, 10}, Asset<Texture>());
  EXPECT_TRUE(engine.render().guiDraws().empty());
  // The asset is a real texture this time, so it is the removed render system that keeps the list
  // empty.
  engine.remove(render);
  engine.render().drawTexture({0, 0, 10, 10}, asset());
  EXPECT_TRUE(engine.render().guiDraws().empty());
}

}  // namespace
}  // namespace zf
