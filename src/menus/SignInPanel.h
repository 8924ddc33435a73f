#pragma once
// The daily sign-in: seven rewards of 5 to 35 coins, one sign-in a day. "DAY" keeps the day of
// the month of the last sign-in (a new day is a different day of the month), "WEEK" the sign-ins
// of the current cycle; after the seventh the next new day starts a cycle again. A "WEEK" out of
// 0-6 on a new day starts a new cycle too, so a broken value pays at most one reward a day. The
// day cells show which days are taken and which one is next (lit while it can be taken); the
// sign-in button is off once today is taken.
#include <array>
#include <vector>

#include "core/object/Reflection.h"
#include "core/ui/Button.h"
#include "core/ui/Image.h"
#include "core/ui/Text.h"

namespace zf {

class SignInPanel : public Behaviour {
  ZF_COMPONENT(SignInPanel, Behaviour)
 public:
  static constexpr std::array<int, 7> kRewards = {5, 10, 15, 20, 25, 30, 35};

  // In declaration order; the scene sets these.
  std::vector<Ref<Text>> Days;    // one label a day of the cycle
  std::vector<Ref<Image>> Cells;  // the days' backgrounds, tinted by state
  Ref<Text> StatusText;
  Ref<Button> SignInButton;
  Ref<Text> CoinText;  // the lobby's balance

  // Pays today's reward; 0 when today is already taken.
  int SignIn();
  // True when today has not been signed in yet.
  bool CanSignIn() const;

  void onEnable() override;

 private:
  // The cycle position today's sign-in takes (0-6).
  int nextIndex() const;
  void show();
};

}  // namespace zf
