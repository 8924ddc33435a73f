#pragma once
// Names the kit pieces and the game code look each other up by: scene objects, the marker anchor
// child and the preference key of the time-trial clock.
namespace zf::kit {

// The HUD canvas (content/templates/ScreenHUD.json), a scene root carrying the WeaponPanel.
inline constexpr const char* kScreenHudName = "ScreenHUD";
// The object carrying the TimeTrialClock (a child of the HUD canvas in the template).
inline constexpr const char* kTimerName = "Timer";
// The child of a marked object that its HUD marker follows.
inline constexpr const char* kMarkerPivotName = "HUD Element Pivot";
// Float preference key of the best time-trial run, in seconds.
inline constexpr const char* kBestTimeKey = "bestTime";

}  // namespace zf::kit
