#pragma once
// The autopilot's hands on the touch controls: the buttons and axes a player's thumbs hold, and
// taps on the on-screen widgets. Everything goes through the input system as a source of its
// own, so a recording of a run holds what the autopilot did and plays back without it.
//
// Buttons and axes set here are sampled at the start of the next frame. A tap on a widget is a
// touch going down and up at its centre, handled at the start of the next frame too.
#include <string>
#include <string_view>

#include "core/engine/Engine.h"

namespace zf::bot {

class Controls {
 public:
  explicit Controls(Engine& engine);
  ~Controls();
  Controls(const Controls&) = delete;
  Controls& operator=(const Controls&) = delete;

  void hold(std::string_view button, bool held);
  // Down in the next frame, up in the one after.
  void press(std::string_view button);
  bool held(std::string_view button) const;
  void axis(std::string_view name, float value);
  // A tap at the centre of the widget's screen rect.
  void tap(const SceneObject& widget);
  // A touch event that lays the widget tree out (as every touch does) and presses nothing: a
  // wheel turn of no notches where no scroll view answers it.
  void touchNothing();
  // Lets go of everything.
  void releaseAll();

 private:
  Engine& m_engine;
  InputSourceId m_source;
  std::vector<std::string> m_held;
};

}  // namespace zf::bot
