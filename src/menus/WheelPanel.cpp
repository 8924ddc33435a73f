#include "menus/WheelPanel.h"

#include <string>

#include "core/engine/Engine.h"
#include "core/math/Random.h"
#include "menus/PanelCoins.h"

namespace zf {

namespace {
constexpr int kSlots = static_cast<int>(WheelPanel::kPrizes.size());
constexpr int kRounds = 3;  // full turns of the light before it slows onto the prize
const Color kLit{1, 0.85f, 0.2f, 1};
const Color kDim{0.25f, 0.3f, 0.45f, 1};
const Color kLitText{0.15f, 0.1f, 0.02f, 1};
}  // namespace

int WheelPanel::draw(Rng& random) {
  int total = 0;
  for (const Prize& p : kPrizes)
    total += p.weight;
  // The weights add up to 100. A pick of 55 goes to 25, 3, then -13, so it lands on index 2, worth
  // 15 coins.
  int pick = random.range(0, total);
  for (int i = 0; i < kSlots; ++i) {
    pick -= kPrizes[static_cast<std::size_t>(i)].weight;
    if (pick < 0) return i;
  }
  return kSlots - 1;
}

int WheelPanel::Spin() {
  if (spinning) return 0;
  if (!StaminaPanel::spend(engine(), kSpinCost)) {
    if (ResultText)
      ResultText->text = engine().text("wheel.no_stamina",
                                       {clockText(StaminaPanel::settle(engine()).secondsToNext)});
    return 0;
  }
  if (Stamina) Stamina->Refresh();
  showStamina();
  landOn = draw(engine().random());
  const int coins = kPrizes[static_cast<std::size_t>(landOn)].coins;
  m_balance = addPanelCoins(*this, coins);
  spinning = true;
  m_stepsLeft = kRounds * kSlots + (landOn - lit + kSlots) % kSlots;
  m_untilStep = 0;
  if (ResultText) ResultText->text = engine().text("wheel.good_luck");
  return coins;
}

void WheelPanel::onEnable() {
  for (std::size_t i = 0; i < Slots.size() && i < kPrizes.size(); ++i)
    if (Slots[i])
      if (Text* label = Slots[i]->object().getComponentInChildren<Text>(true))
        label->text = "<b>" + std::to_string(kPrizes[i].coins) + "</b>";
  if (!spinning && ResultText)
    ResultText->text = engine().text("wheel.spin_cost", {std::to_string(kSpinCost)});
  m_untilStamina = 0;
  light();
}

void WheelPanel::showStamina() {
  if (StaminaText)
    StaminaText->text =
        engine().text("wheel.stamina", {std::to_string(StaminaPanel::settle(engine()).points),
                                        std::to_string(StaminaPanel::kMax)});
}

void WheelPanel::onUpdate() {
  // Stamina comes back while the panel is open.
  m_untilStamina -= engine().clock().unscaledDeltaTime();
  if (m_untilStamina <= 0) {
    m_untilStamina = 1;
    showStamina();
  }
  if (!spinning) return;
  m_untilStep -= engine().clock().unscaledDeltaTime();
  // A long frame can take several steps. Adding to the timer carries the overrun along, so the run
  // keeps its length at any frame rate; the waits grow from 0.05 to 0.33 seconds over the last
  // turn.
  while (m_untilStep <= 0 && m_stepsLeft > 0) {
    lit = (lit + 1) % kSlots;
    --m_stepsLeft;
    // Fast at first, slowing over the last turn.
    m_untilStep +=
        m_stepsLeft > kSlots ? 0.05f : 0.05f + 0.04f * static_cast<float>(kSlots - m_stepsLeft);
  }
  light();
  if (m_stepsLeft == 0) stop();
}

void WheelPanel::onDisable() {
  // Closed mid-spin: the lobby behind shows the balance at once.
  if (spinning) stop();
}

void WheelPanel::stop() {
  lit = landOn;
  m_stepsLeft = 0;
  spinning = false;
  light();
  if (CoinText) CoinText->text = std::to_string(m_balance);
  if (ResultText)
    ResultText->text = engine().text(
        "wheel.won", {std::to_string(kPrizes[static_cast<std::size_t>(landOn)].coins)});
}

void WheelPanel::light() {
  for (std::size_t i = 0; i < Slots.size(); ++i) {
    if (!Slots[i]) continue;
    const bool on = static_cast<int>(i) == lit;
    Slots[i]->color = on ? kLit : kDim;
    // Dark figures on the lit slot, light ones on the others.
    if (Text* label = Slots[i]->object().getComponentInChildren<Text>(true))
      label->color = on ? kLitText : Color{1, 1, 1, 1};
  }
}

ZF_REGISTER(WheelPanel) {
  r.field("Slots", &WheelPanel::Slots)
      .field("ResultText", &WheelPanel::ResultText)
      .field("StaminaText", &WheelPanel::StaminaText)
      .field("CoinText", &WheelPanel::CoinText)
      .field("Stamina", &WheelPanel::Stamina)
      .field("spinning", &WheelPanel::spinning)
      .field("lit", &WheelPanel::lit)
      .field("landOn", &WheelPanel::landOn)
      .method("Spin", &WheelPanel::Spin);
}

}  // namespace zf
