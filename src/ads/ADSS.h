#pragma once
// The Android host back end: every ad request of the menus and ad widgets goes to the host
// activity as a Java method called by name, fire-and-forget. The host reports an earned rewarded
// video by calling RVCallBack on the scene object named "ADSS", which runs the registered reward
// action. Reached through Ins (find-or-create); it lives for the whole launch.
#include <functional>
#include <string>

#include "core/object/Reflection.h"

namespace zf {

class ADSS : public Behaviour {
  ZF_COMPONENT(ADSS, Behaviour)
 public:
  // Alternation counter of ShowDiffrentAD, shared by every caller for the life of the process.
  static inline int ADTypeNum = 0;
  // Run by RVCallBack. Flows that need the host's report replace it; nothing clears it.
  std::function<void()> rewardCallback;

  // The facade of this launch, created (and kept across loads) on first use.
  static ADSS& Ins(World& world);

  // Calls the host activity's method `ADName`; any failure is dropped without a word.
  void ShowAD(std::string ADName);
  void ShowAD_JL() { ShowAD("ShowAD_JL"); }
  void ShowRewardVideoAd() { ShowAD_JL(); }
  void ShowCustomAd() { ShowAD("ShowAD_YS"); }
  void ShowJlVideo() { ShowAD("ShowJLVideo"); }
  void ShowAD_Panel() { ShowAD("ShowAD_Panel"); }
  void GameExit() { ShowAD("GameExit"); }
  void CleanPackageData() { ShowAD("CleanPackageData"); }
  void StartGame() { ShowAD("StartGame"); }
  // "ShowAD_YS", "ShowJLVideo", "ShowAD_YS", ... across all callers.
  void ShowDiffrentAD();
  // The host's report that a rewarded video earned its reward.
  void RVCallBack();

  void DebugName(std::string) {}
  void EditorCallBack(std::function<void()>) {}
};

}  // namespace zf
