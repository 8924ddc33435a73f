#include "ads/ADSS.h"

#include "ads/MyHelper.h"
#include "core/engine/Engine.h"

namespace zf {

ADSS& ADSS::Ins(World& world) {
  return *MyHelper::Create<ADSS>(world);
}

void ADSS::ShowAD(std::string ADName) {
  // The bridge reports failures as text; the game never looks at them.
  (void)engine().javaBridge().call(ADName);
}

void ADSS::ShowDiffrentAD() {
  ++ADTypeNum;
  if (ADTypeNum > 1) {
    ShowJlVideo();
  } else {
    ShowCustomAd();
  }
  ADTypeNum %= 2;
}

void ADSS::RVCallBack() {
  // A copy: the action may register another one while it runs.
  if (auto action = rewardCallback) action();
}

ZF_REGISTER(ADSS) {
  r.method("ShowAD", &ADSS::ShowAD)
      .method("ShowAD_JL", &ADSS::ShowAD_JL)
      .method("ShowRewardVideoAd", &ADSS::ShowRewardVideoAd)
      .method("ShowCustomAd", &ADSS::ShowCustomAd)
      .method("ShowJlVideo", &ADSS::ShowJlVideo)
      .method("ShowAD_Panel", &ADSS::ShowAD_Panel)
      .method("GameExit", &ADSS::GameExit)
      .method("CleanPackageData", &ADSS::CleanPackageData)
      .method("StartGame", &ADSS::StartGame)
      .method("ShowDiffrentAD", &ADSS::ShowDiffrentAD)
      .method("RVCallBack", &ADSS::RVCallBack)
      .method("DebugName", &ADSS::DebugName);
}

}  // namespace zf
