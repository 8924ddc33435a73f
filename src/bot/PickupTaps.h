#pragma once
// Tapping a button of the pick-up list. The list stacks its buttons when the widget tree is laid
// out, which every touch does first; so a tap goes in two frames: a touch that presses nothing
// lays the list out, and the next frame, if the list still holds the same buttons, the tap goes
// to the button where that layout put it.
#include <vector>

#include "core/engine/Engine.h"

namespace zf::bot {

class Controls;

class PickupTaps {
 public:
  static constexpr int kPause = 12;  // frames after a tap before the next one

  // Works toward a tap on `button` (a button of the list). Answers true in the frame the tap
  // goes.
  bool tap(SceneObject& button, Controls& controls, std::int64_t frame);
  void reset();

 private:
  static std::vector<Ref<SceneObject>> entriesBeside(const SceneObject& button);

  Ref<SceneObject> m_button;
  std::vector<Ref<SceneObject>> m_entries;  // the list as it was laid out
  std::int64_t m_laidOut = -100;            // the frame whose touch lays the list out
  std::int64_t m_tapped = -100;
};

}  // namespace zf::bot
