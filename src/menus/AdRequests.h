#pragma once
// The ad requests the menus make, in one place: the rewarded video of the reward button and the
// custom ad of the pause menu. The ad service answers them; until it is part of the game they are
// only written to the log.
namespace zf::menuAds {

void ShowAD_JL();
void ShowCustomAd();

}  // namespace zf::menuAds
