#pragma once
// An aid kit lying in the level; taking it gives the player one more kit while 4 or fewer are
// carried. A kit taken with 5 carried is used up all the same.
#include "loot/LootItem.h"

namespace zf {

class AidKit : public LootItem {
  ZF_COMPONENT(AidKit, LootItem)

 protected:
  void take() override;
  MatchStats::Loot kind() const override { return MatchStats::AidKit; }
  bool findsPlayerFirst() const override { return false; }
};

}  // namespace zf
