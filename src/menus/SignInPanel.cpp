/*
 * Pays the daily reward and draws the panel from two stored preferences, so no sign-in state lives
 * in the panel itself. SignIn asks CanSignIn, takes the reward at nextIndex, stores the day and
 * the new count, pays, and redraws through show. Enabling the panel just redraws.
 */
#include "menus/SignInPanel.h"

#include <string>

#include "core/engine/Engine.h"
#include "menus/PanelCoins.h"

namespace zf {

namespace {
int today(Engine& e) {
  return e.wallClock().localNow().day();
}
const Color kTaken{0.3f, 0.7f, 0.4f, 1};
const Color kNext{1, 0.8f, 0.25f, 1};
const Color kLater{0.4f, 0.5f, 0.8f, 1};
}  // namespace

bool SignInPanel::CanSignIn() const {
  return engine().prefs().getInt("DAY") != today(engine());
}

int SignInPanel::nextIndex() const {
  const int week = engine().prefs().getInt("WEEK");
  // The seventh sign-in stores 7, which wraps to 0 here and pays 5 again; a stored 3 pays 20.
  return week > 6 || week < 0 ? 0 : week;
}

int SignInPanel::SignIn() {
  if (!CanSignIn()) {
    show();
    return 0;
  }
  // Taken before "WEEK" is written below, since nextIndex reads that value.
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
  for (std::size_t i = 0; i < kRewards.size(); ++i) {
    const int n = static_cast<int>(i);
    // With "WEEK" 2 on a new day, cells 0 and 1 are taken and 2 is lit. After signing in, cell 3
    // says NEXT but keeps the later tint.
    const bool next = n == taken;
    const char* state = n < taken ? "TAKEN" : next ? "NEXT" : "";
    if (i < Days.size() && Days[i])
      Days[i]->text =
          "DAY " + std::to_string(n + 1) + "\n+" + std::to_string(kRewards[i]) + "\n" + state;
    if (i < Cells.size() && Cells[i])
      Cells[i]->color = n < taken ? kTaken : (next && open ? kNext : kLater);
  }
  // The reward is looked up only while open, when taken is 0-6; on a closed day it can be 7.
  if (StatusText)
    StatusText->text =
        open
            ? "Sign in for +" + std::to_string(kRewards[static_cast<std::size_t>(taken)]) + " coins"
            : "Signed in today. Come back tomorrow!";
  if (SignInButton) SignInButton->interactable = open;
}

ZF_REGISTER(SignInPanel) {
  r.field("Days", &SignInPanel::Days)
      .field("Cells", &SignInPanel::Cells)
      .field("StatusText", &SignInPanel::StatusText)
      .field("SignInButton", &SignInPanel::SignInButton)
      .field("CoinText", &SignInPanel::CoinText)
      .property("CanSignIn", &SignInPanel::CanSignIn)
      .method("SignIn", &SignInPanel::SignIn);
}

}  // namespace zf
