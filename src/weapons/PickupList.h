#pragma once
// The on-screen pick-up list that loot in reach of the player puts its buttons on: the panel
// "PickUP-Items-List" on the touch-controls canvas, whose scroll view stacks the buttons under
// "Viewport/Content", with the inactive button template "ButtonSample" lying there too. Every
// loot kind keeps its own references to these objects and handles its own button each frame
// tick; these helpers hold what the kinds share.
#include <functional>
#include <string>

#include "core/object/Reflection.h"

namespace zf::pickup {

// Where the list sits under the scene roots, and the parts below it.
inline constexpr const char* kCanvasPath = "TouchControls/TouchControlsCanvas";
inline constexpr const char* kListName = "PickUP-Items-List";
inline constexpr const char* kContentInList = "Viewport/Content";
inline constexpr const char* kSampleInList = "Viewport/Content/ButtonSample";

// Logs "Finding PickViewRoot & ButtomSample" and looks the panel and the template up by their
// full paths (the panel is usually inactive). A part not found leaves its reference as it was.
void findList(World& world, Ref<SceneObject>& panel, Ref<SceneObject>& sample);

// The panel's Content object, or null.
SceneObject* contentOf(SceneObject& panel);

// Clones the template under `content` as the last entry (so the list keeps the order in which
// items came into reach), with the template's local scale, active, showing `icon` as its picture
// and `name` on its label (when it has one), and running `onClick` when tapped; then shows the
// panel. The clone is named `name` too.
// The label of the item named `name`: its row "item.NAME" of the texts (a copy's number left
// out), or the name itself.
std::string shownName(Engine& engine, const std::string& name);

SceneObject& addButton(SceneObject& panel, const SceneObject& sample, SceneObject& content,
                       const std::string& name, const std::string& icon,
                       std::function<void()> onClick);

// Destroys `button` (when there is one) and empties it; hides the panel when no other button of
// the list is left (a button destroyed earlier in this frame counts as gone).
void removeButton(Ref<SceneObject>& button, SceneObject* panel, SceneObject* content);

}  // namespace zf::pickup
