#pragma once
// How the match went, on an end panel: the placement ("#1 of 5": the enemies still alive + 1 of
// all the enemies + 1), kills, damage dealt, time survived and coins earned, and the rank's bar
// before the match and now. Read from the match's statistics (MatchStats on "Player") and the
// match controller while the panel shows, so coins paid after the panel came up are counted too.
#include <string>

#include "core/object/Reflection.h"

namespace zf {

class Slider;
class Text;

class MatchSummary : public Behaviour {
  ZF_COMPONENT(MatchSummary, Behaviour)
 public:
  Ref<Text> placement;
  Ref<Text> values;  // one line each: kills, damage dealt, time survived, coins earned
  Ref<Text> rankBeforeText;
  Ref<Slider> rankBeforeBar;
  Ref<Text> rankAfterText;
  Ref<Slider> rankAfterBar;

  // Seconds as the panel shows them: "2:05".
  static std::string clock(float seconds);

  void onUpdate() override;
};

}  // namespace zf
