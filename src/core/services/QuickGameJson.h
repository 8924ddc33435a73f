#pragma once
// The JSON the quick-game host reads and writes, under its own field names: options as the host
// receives them (callbacks stay on our side), results as it reports them.
#include <string>

#include "core/services/QuickGameHost.h"

namespace zf {

std::string toJson(const RewardedVideoOptions& options);  // {"adUnitId"}
std::string toJson(const InterstitialOptions& options);   // {"adUnitId"}
// {"adUnitId", "style": {"top", "left", "width", "height"}, "adIntervals"}
std::string toJson(const BannerOptions& options);
std::string toJson(const LoginOptions& options);  // {"forceLogin", "appid"}

std::string toJson(const HostFailure& failure);  // {"code", "data"}
std::string toJson(const AdError& error);        // {"errCode", "errMsg"}
std::string toJson(const AdClose& close);        // {"isEnded"}
std::string toJson(const SystemInfo& info);      // {"safeArea": {"height"}}

}  // namespace zf
