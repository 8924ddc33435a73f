#include "menus/SignInPanel.h"

#include <string>

#include "core/engine/Engine.h"
#include "menus/PanelCoins.h"

namespace zf {

namespace {
int today(Engine& e) {
  return e.wallClock().localNow().day();
}
}  // namespace

bool SignInPanel::CanSignIn() const {
  return engine().prefs().getInt("DAY") != today(engine());
}

int SignInPanel::nextIndex() const {
  const int week = engine().prefs().getInt("WEEK");
  return week > 6 || week < 0 ? 0 : week;
}

int SignInPanel::SignIn() {
  if (!CanSignIn()) {
    show();
    return 0;
  }
  const int index = nextIndex();
  const int reward = kRewards[static_cast<std::size_t>(index)];
  PreferenceStore& prefs = engine().prefs();
  prefs.setInt("DAY", today(engine()));
  prefs.setInt("WEEK", index + 1);
  addPanelCoins(*this, reward, CoinText);
  show();
  return reward;
}

void SignInPanel::onEnable() {
  show();
}

void SignInPanel::show() {
  const bool open = CanSignIn();
  const int week = engine().prefs().getInt("WEEK");
  // Taken days of the cycle; a finished cycle still shows all seven until the next new day.
  const int taken = open ? nextIndex() : week;
  for (std::size_t i = 0; i < Days.size() && i < kRewards.size(); ++i) {
    if (!Days[i]) continue;
    const int n = static_cast<int>(i);
    const char* state = n < taken ? "TAKEN" : (open && n == taken ? "NEXT" : "");
    Days[i]->text =
        "DAY " + std::to_string(n + 1) + "\n+" + std::to_string(kRewards[i]) + "\n" + state;
  }
  if (StatusText)
    StatusText->text =
        open
            ? "Sign in for +" + std::to_string(kRewards[static_cast<std::size_t>(taken)]) + " coins"
            : "Signed in today. Come back tomorrow!";
}

ZF_REGISTER(SignInPanel) {
  r.field("Days", &SignInPanel::Days)
      .field("StatusText", &SignInPanel::StatusText)
      .field("CoinText", &SignInPanel::CoinText)
      .property("CanSignIn", &SignInPanel::CanSignIn)
      .method("SignIn", &SignInPanel::SignIn);
}

}  // namespace zf
