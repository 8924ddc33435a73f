#pragma once
// The prize wheel: eight coin prizes from 5 to 40 with a weighted draw, bigger prizes rarer (the
// table below, 14.7 coins a spin on average). A spin costs one stamina point (StaminaPanel), so
// the wheel gives at most one spin every two minutes once the ten points are used. The prize is
// paid when the spin starts, so closing the panel mid-spin loses nothing; the light then runs
// round the ring, slows down and stops on it, and only then (or when the panel closes) do the
// result and the new balance show.
#include <array>
#include <vector>

#include "core/object/Reflection.h"
#include "core/ui/Image.h"
#include "core/ui/Text.h"
#include "menus/StaminaPanel.h"

namespace zf {

class Rng;

class WheelPanel : public Behaviour {
  ZF_COMPONENT(WheelPanel, Behaviour)
 public:
  struct Prize {
    int coins;
    int weight;  // out of the table's total
  };
  static constexpr std::array<Prize, 8> kPrizes = {
      {{5, 30}, {10, 22}, {15, 16}, {20, 11}, {25, 8}, {30, 6}, {35, 4}, {40, 3}}};
  static constexpr int kSpinCost = 1;  // stamina points

  // In declaration order; the scene sets these.
  std::vector<Ref<Image>> Slots;  // the ring, in prize order; a Text below each gets its coins
  Ref<Text> ResultText;
  Ref<Text> StaminaText;      // the points left for spins
  Ref<Text> CoinText;         // the lobby's balance
  Ref<StaminaPanel> Stamina;  // refreshed after a spin, if set
  // Runtime state.
  bool spinning = false;
  int lit = 0;     // the slot the light is on
  int landOn = 0;  // the drawn slot

  // Draws, pays and starts the run of the light; the coins won, or 0 (nothing charged) while a
  // spin is running or without stamina.
  int Spin();

  // The slot a draw from `random` lands on, by the weights.
  static int draw(Rng& random);

  void onEnable() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  void light();
  void stop();  // on the drawn slot, with the result shown
  void showStamina();
  int m_stepsLeft = 0;
  float m_untilStep = 0;
  float m_untilStamina = 0;
  int m_balance = 0;  // shown when the light stops
};

}  // namespace zf
