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
}  // namespace

int WheelPanel::draw(Rng& random) {
  int total = 0;
  for (const Prize& p : kPrizes)
    total += p.weight;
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
    if (ResultText) ResultText->text = "Not enough stamina!";
    return 0;
  }
  if (Stamina) Stamina->Refresh();
  landOn = draw(engine().random());
  const int coins = kPrizes[static_cast<std::size_t>(landOn)].coins;
  addPanelCoins(*this, coins, CoinText);
  spinning = true;
  m_stepsLeft = kRounds * kSlots + (landOn - lit + kSlots) % kSlots;
  m_untilStep = 0;
  if (ResultText) ResultText->text = "...";
  return coins;
}

void WheelPanel::onEnable() {
  if (!spinning && ResultText) ResultText->text = "Spin for 1 stamina";
  light();
}

void WheelPanel::onUpdate() {
  if (!spinning) return;
  m_untilStep -= engine().clock().unscaledDeltaTime();
  while (m_untilStep <= 0 && m_stepsLeft > 0) {
    lit = (lit + 1) % kSlots;
    --m_stepsLeft;
    // Fast at first, slowing over the last turn.
    m_untilStep +=
        m_stepsLeft > kSlots ? 0.05f : 0.05f + 0.04f * static_cast<float>(kSlots - m_stepsLeft);
  }
  light();
  if (m_stepsLeft > 0) return;
  spinning = false;
  if (ResultText)
    ResultText->text =
        "You won " + std::to_string(kPrizes[static_cast<std::size_t>(landOn)].coins) + " coins!";
}

void WheelPanel::light() {
  for (std::size_t i = 0; i < Slots.size(); ++i)
    if (Slots[i]) Slots[i]->color = static_cast<int>(i) == lit ? kLit : kDim;
}

ZF_REGISTER(WheelPanel) {
  r.field("Slots", &WheelPanel::Slots)
      .field("ResultText", &WheelPanel::ResultText)
      .field("CoinText", &WheelPanel::CoinText)
      .field("Stamina", &WheelPanel::Stamina)
      .field("spinning", &WheelPanel::spinning)
      .field("lit", &WheelPanel::lit)
      .field("landOn", &WheelPanel::landOn)
      .method("Spin", &WheelPanel::Spin);
}

}  // namespace zf
