/*
 * Loads the touch-controls template into a test world and checks it from three sides. The object
 * paths and components that code looks up must exist, the buttons and axes must match the input
 * name lists, and real touches must reach the controls. Touches go through a UiInput that shares
 * the fixture's input system, so a press on a screen position can be followed to the named
 * button's state after a frame. The pick-up panel starts hidden, so the tests that need it switch
 * it on first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/input/InputNames.h"
#include "core/input/TouchRig.h"
#include "core/scene/Assets.h"
#include "core/scene/Instantiate.h"
#include "core/scene/Project.h"
#include "core/scene/SceneFile.h"
#include "core/ui/Button.h"
#include "core/ui/Image.h"
#include "core/ui/ScrollRect.h"
#include "core/ui/Text.h"
#include "core/ui/TouchButton.h"
#include "core/ui/TouchStick.h"
#include "core/ui/UiFixture.h"
#include "core/ui/UiInput.h"
#include "core/ui/VerticalLayout.h"
#include "support/SourceTree.h"

namespace zf::test {
namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with a from
// x 0 to 10 and b starting at 10, 10 < 10 is false.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The shared touch-controls template, loaded from the content folder.
class TouchControlsTest : public UiFixture {
 protected:
  Project project;
  UiInput ui{world, &input};
  SceneObject* rig = nullptr;
  SceneObject* canvasOfRig = nullptr;

  void SetUp() override {
    project.root = test::sourceContent().string();
    engine.assets().setContentRoot(project.root);  // its sprites are resolved as it loads
    rig = &SceneFile::instantiateTemplate(world, "TouchControls", project);
    canvasOfRig = world.find(touch::kCanvasPath);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use
    // canvasOfRig without checking it again.
    ASSERT_NE(canvasOfRig, nullptr);
    canvasObject.setActive(false);  // the fixture's own canvas stays out of the way
  }
  // Searches from a given object's transform and so also reaches children that are switched off,
  // which world.find() does not return. A path that leads nowhere gives null.
  SceneObject* below(SceneObject& from, const char* path) {
    Transform* t = from.transform().find(path);
    return t ? &t->object() : nullptr;
  }
};

TEST_F(TouchControlsTest, TheObjectsGameCodeLooksUpAreWhereItLooks) {
  EXPECT_EQ(rig->name, touch::kRigName);
  EXPECT_NE(canvasOfRig->getComponent<Canvas>(), nullptr);
  EXPECT_EQ(world.find(touch::kCanvasName), canvasOfRig);  // found by its name alone

  SceneObject* panel = world.find(touch::kPickUpPanelPath);
  EXPECT_EQ(panel, nullptr);  // hidden until an item is in reach
  // The panel is inactive, so it is fetched again from its canvas. Both results matter: it must be
  // hidden at the start and still be there to be shown.
  panel = below(*canvasOfRig, touch::kPickUpPanelName);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->transform().parent(), &canvasOfRig->transform());
  SceneObject* sample = below(*panel, touch::kPickUpTemplatePath);
  ASSERT_NE(sample, nullptr);
  // The sample entry stays switched off because it is a pattern to clone; left on, it would appear
  // in the list as an item of its own.
  EXPECT_FALSE(sample->activeSelf());
  EXPECT_NE(sample->getComponent<Image>(), nullptr);
  EXPECT_NE(sample->getComponent<Button>(), nullptr);
  SceneObject* content = below(*panel, "Viewport/Content");
  ASSERT_NE(content, nullptr);
  ASSERT_NE(panel->getComponent<ScrollRect>(), nullptr);
  EXPECT_EQ(panel->getComponent<ScrollRect>()->content.get(), content->getComponent<UIRect>());
  EXPECT_EQ(&panel->getComponent<ScrollRect>()->viewportObject(), below(*panel, "Viewport"));
  EXPECT_NE(content->getComponent<VerticalLayout>(), nullptr);

  SceneObject* count = below(*canvasOfRig, touch::kAidCountTextPath);
  ASSERT_NE(count, nullptr);
  EXPECT_NE(count->getComponent<Text>(), nullptr);
  // The count has to sit directly under the button it belongs to, so the parent is checked for
  // both its component and its button name.
  ASSERT_NE(count->transform().parent()->object().getComponent<TouchButton>(), nullptr);
  EXPECT_EQ(count->transform().parent()->object().getComponent<TouchButton>()->button, "Aidkit");
}

TEST_F(TouchControlsTest, EveryButtonAndAxisTheGameQueriesHasAControl) {
  // Multisets keep duplicates, so two controls bound to one name fail the comparison as surely as
  // a missing one. A plain set would let the duplicate pass.
  std::multiset<std::string> buttons, axes;
  for (TouchButton* b : canvasOfRig->getComponentsInChildren<TouchButton>())
    buttons.insert(b->button);
  for (TouchStick* s : canvasOfRig->getComponentsInChildren<TouchStick>()) {
    axes.insert(s->horizontalAxis);
    axes.insert(s->verticalAxis);
  }
  EXPECT_EQ(buttons, std::multiset<std::string>(std::begin(input::kButtonNames),
                                                std::end(input::kButtonNames)));
  EXPECT_EQ(axes,
            std::multiset<std::string>(std::begin(input::kAxisNames), std::end(input::kAxisNames)));
}

TEST_F(TouchControlsTest, EachButtonIsOnScreenUncoveredAndDownInTheFrameItIsTouched) {
  SceneObject& panel = *below(*canvasOfRig, touch::kPickUpPanelName);
  panel.setActive(true);  // the list must not cover a control either
  struct Size {
    int w, h;
  };
  // The sizes cover the aspect ratios 16:9, 20:9 and 4:3, since anchored controls move relative to
  // each other as the shape of the screen changes.
  for (const Size s : {Size{1280, 720}, Size{2400, 1080}, Size{1600, 1200}}) {
    engine.render().setScreenSize(s.w, s.h);
    const std::string at = std::to_string(s.w) + "x" + std::to_string(s.h);
    const auto buttons = canvasOfRig->getComponentsInChildren<TouchButton>();
    for (TouchButton* b : buttons) {
      // The rectangle is read after the screen size was set and is in screen pixels, so it can be
      // compared with the width and height directly.
      const Rect r = b->getComponent<UIRect>()->screenRect();
      SCOPED_TRACE(at + " " + b->button);
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.x + r.width, s.w);
      EXPECT_LE(r.y + r.height, s.h);
      for (TouchButton* o : buttons) {
        if (o == b) continue;
        EXPECT_FALSE(overlap(r, o->getComponent<UIRect>()->screenRect())) << o->button;
      }
      EXPECT_FALSE(overlap(r, panel.getComponent<UIRect>()->screenRect()));
      EXPECT_EQ(ui.hitTest(r.center().x, r.center().y).control, b);
      // Press and release pass the same last argument, so they belong to one touch. The release at
      // the end of each round leaves nothing held when the next button is tried.
      ui.pointerDown(r.center().x, r.center().y, 3);
      frame();
      EXPECT_TRUE(input.getButtonDown(b->button));
      ui.pointerUp(r.center().x, r.center().y, 3);
      frame();
      EXPECT_TRUE(input.getButtonUp(b->button));
    }
  }
}

TEST_F(TouchControlsTest, ThePickUpListStacksClonesOfItsTemplateAndTheyClick) {
  SceneObject& panel = *below(*canvasOfRig, touch::kPickUpPanelName);
  SceneObject& sample = *below(panel, touch::kPickUpTemplatePath);
  // The list's content object is taken as the sample's own parent, so clones become siblings of
  // the sample.
  Transform& content = sample.transform().parent()->object().transform();
  panel.setActive(true);
  int taken = 0;
  std::vector<SceneObject*> entries;
  for (const char* icon : {"iconHelmet", "iconAmmo"}) {
    SceneObject& e = instantiate(sample, &content);
    // A clone of the switched-off sample starts switched off too and has to be activated before it
    // can be laid out or touched.
    e.setActive(true);
    e.getComponent<Image>()->sprite = icon;
    e.getComponent<Button>()->onClick.addListener([&taken] { ++taken; });
    entries.push_back(&e);
  }
  // The sample has a Button under the same parent but is inactive and not counted; a count of 3
  // would mean that it had become visible.
  EXPECT_EQ(content.object().getComponentsInChildren<Button>().size(), 2u);
  // No frame has run since the clones were added, so the canvas's elements are collected by hand
  // before the rectangles are read.
  collectElements(*canvasOfRig->getComponent<Canvas>());
  const Rect first = entries[0]->getComponent<UIRect>()->screenRect();
  const Rect second = entries[1]->getComponent<UIRect>()->screenRect();
  // Screen y grows downwards here, so the later clone has the larger y. The 0.01 allows for float
  // rounding where the two entries touch.
  EXPECT_GT(second.y, first.y + first.height - 0.01f);  // appended below
  EXPECT_EQ(first.x, second.x);
  EXPECT_GT(first.width, 0);
  ui.pointerDown(second.center().x, second.center().y);
  ui.pointerUp(second.center().x, second.center().y);
  frame();
  // Both entries raise the same counter, so exactly 1 shows that the tap on the second entry
  // clicked it once and did not click the first as well.
  EXPECT_EQ(taken, 1);
  // The panel sits over the camera pad: a touch on it reaches the list, not the camera.
  EXPECT_EQ(ui.hitTest(first.center().x, first.center().y).control,
            entries[0]->getComponent<Button>());
}

}  // namespace
}  // namespace zf::test
