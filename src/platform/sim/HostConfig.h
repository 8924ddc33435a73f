#pragma once
// How the simulated hosts answer: the host configuration file (--host-config FILE, JSON). Every
// key is optional and keeps its default when left out: the host that says yes to everything
// (rewards earned, ads created and loaded, videos played to their end, logins accepted, a safe
// area 360 high). Unknown keys are refused, so a misspelt key cannot silently leave a default.
// For example:
//
//   {
//     "modalAds": false,
//     "android": { "rewardEarned": true, "failMethods": ["ShowAD_Panel"] },
//     "quickGame": {
//       "rewardedVideo": { "createError": null, "loadError": null, "isEnded": true },
//       "interstitial":  { "loadError": { "errCode": 1004, "errMsg": "no fill" } },
//       "banner":        { "loadError": null, "closesAfterShow": false },
//       "loginError":    { "code": 7004, "data": "cancelled" },
//       "safeAreaHeight": 360
//     }
//   }
//
// createError and loginError are {"code", "data"}; loadError is {"errCode", "errMsg"}; null or
// absent means success. "safeAreaHeight": null makes the host give no system information.
// "rewardEarned": false closes every rewarded video of the Android host without RVCallBack;
// "isEnded": false closes every quick-game video early. A login cancelled by the player is a
// loginError with its code (7004 or 2012; 7021 for a cancelled identity check). "modalAds": true
// makes the desktop show the quick-game host's interstitials and banners as the cards of a phone
// (over the middle, closed by a tap) instead of small notices in a corner that close by
// themselves and take no input; the calls and the answers are the same either way.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/QuickGameHost.h"

namespace zf {

struct AndroidHostConfig {
  bool rewardEarned = true;  // "ShowAD_JL" is followed by RVCallBack
  // Methods that fail as a Java exception would (the call is logged, nothing else happens).
  std::vector<std::string> failMethods;
};

struct HostAdConfig {
  std::optional<HostFailure> createError;
  std::optional<AdError> loadError;
};

struct QuickGameHostConfig {
  struct RewardedVideo : HostAdConfig {
    bool isEnded = true;
  } rewardedVideo;
  HostAdConfig interstitial;
  struct Banner : HostAdConfig {
    bool closesAfterShow = false;  // else a banner stays until destroyed
  } banner;
  std::optional<HostFailure> loginError;
  std::optional<double> safeAreaHeight = 360.0;  // a landscape phone, in layout units
};

// One line: the file, then what is wrong with it.
class HostConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HostConfig {
  bool modalAds = false;
  AndroidHostConfig android;
  QuickGameHostConfig quickGame;

  // Throws HostConfigError for a file that cannot be read, is not JSON or does not fit the shape
  // above.
  static HostConfig load(const std::string& path);
  // The same for text; `origin` names it in the error.
  static HostConfig parse(std::string_view text, const std::string& origin);
};

}  // namespace zf
