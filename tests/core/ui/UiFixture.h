#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "core/input/InputSystem.h"
#include "core/object/Reflection.h"
#include "core/render/Screen.h"
#include "core/ui/Canvas.h"
#include "core/ui/UIRect.h"
#include "support/TestWorld.h"
#include "support/WorldRefs.h"

namespace zf::test {

// A world with an input system, a 1280x720 screen and one canvas, with helpers to place widgets.
class UiFixture : public TestWorld {
 protected:
  InputSystem& input = headless.input;
  WorldRefs refs{world};
  SceneObject& canvasObject = world.createObject("Canvas");
  Canvas& canvas = canvasObject.addComponent<Canvas>();

  // A widget with both anchors at `anchor`, its pivot in the middle.
  SceneObject& widget(const std::string& name, SceneObject& parent, Vec2 anchor, Vec2 position,
                      Vec2 size) {
    SceneObject& o = world.createObject(name, &parent.transform());
    o.addComponent<UIRect>().setFixed(anchor, position, size);
    return o;
  }
  SceneObject& widget(const std::string& name, Vec2 position, Vec2 size) {
    return widget(name, canvasObject, {0.5f, 0.5f}, position, size);
  }

  // Sets a registered field from scene-file JSON.
  void set(Component& c, const char* field, const Json& value) {
    const FieldInfo* f = c.classInfo().field(field);
    ASSERT_NE(f, nullptr) << field;
    f->read(&c, value, refs);
  }
};

}  // namespace zf::test
