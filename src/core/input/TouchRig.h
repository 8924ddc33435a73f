#pragma once
// Names in content/templates/TouchControls.json that game code looks up: the rig (a scene root),
// its canvas and the panels on it.
namespace zf::touch {

inline constexpr const char* kRigName = "TouchControls";
inline constexpr const char* kCanvasName = "TouchControlsCanvas";
inline constexpr const char* kCanvasPath = "/TouchControls/TouchControlsCanvas";

// The pick-up list: a direct child of the canvas holding a scroll view; the inactive button
// template lies at kPickUpTemplatePath below the panel.
inline constexpr const char* kPickUpPanelName = "PickUP-Items-List";
inline constexpr const char* kPickUpPanelPath =
    "/TouchControls/TouchControlsCanvas/PickUP-Items-List";
inline constexpr const char* kPickUpTemplatePath = "Viewport/Content/ButtonSample";

// The aid-kit button and the text showing the kit count, below the canvas.
inline constexpr const char* kAidCountTextPath = "AidButton/HealthText";

}  // namespace zf::touch
