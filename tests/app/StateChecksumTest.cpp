#include <gtest/gtest.h>

#include "app/StateChecksum.h"
#include "core/object/Reflection.h"
#include "core/ui/Canvas.h"
#include "core/ui/UIRect.h"
#include "core/ui/VerticalLayout.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

class PlacesForDrawing : public Behaviour {
  ZF_COMPONENT(PlacesForDrawing, Behaviour)
 public:
  static constexpr bool kDrawingOnly = true;
  void onLateUpdate() override {}
};

using StateChecksumTest = test::TestWorld;

// What a window does and a headless run does not (drawing-only placement, laying the widgets out
// for drawing) leaves the checksum as it is; the rest of the state does not.
TEST_F(StateChecksumTest, DrawingOnlyPlacementAndLayoutForDrawingLeaveItAsItIs) {
  SceneObject& piece = world.createObject("Piece");
  piece.addComponent<PlacesForDrawing>();
  SceneObject& box = world.createObject("Box");
  SceneObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  canvas.addComponent<UIRect>();
  canvas.addComponent<VerticalLayout>().spacing = 5;
  auto& a = world.createObject("A", &canvas.transform()).addComponent<UIRect>();
  auto& b = world.createObject("B", &canvas.transform()).addComponent<UIRect>();
  frame();
  const std::uint64_t start = stateChecksum(world);
  EXPECT_EQ(b.anchoredPosition.y, -105);  // laid out, as a window's drawing would

  piece.transform().setPosition({1, 2, 3});
  piece.transform().setEulerAngles({0, 45, 0});
  b.anchoredPosition = {0, 0};  // stale until the widgets are laid out again
  EXPECT_EQ(stateChecksum(world), start);

  a.sizeDelta.y = 50;  // this changes the layout, so the state
  EXPECT_NE(stateChecksum(world), start);
  a.sizeDelta.y = 100;
  EXPECT_EQ(stateChecksum(world), start);
  box.transform().setPosition({0, 1, 0});
  EXPECT_NE(stateChecksum(world), start);
  box.transform().setPosition({0, 0, 0});
  piece.setActive(false);  // whether it shows is state
  EXPECT_NE(stateChecksum(world), start);
}

}  // namespace
}  // namespace zf
