#pragma once
// One call the game made on a simulated host, kept for tests and the desktop's dialogs.
#include <string>

namespace zf {

struct HostCall {
  std::string operation;  // "ShowAD_JL", "createBannerAd", "interstitial.show"...
  std::string options;    // the option JSON the host received, if the call had options
};

}  // namespace zf
