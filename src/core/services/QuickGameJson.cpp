#include "core/services/QuickGameJson.h"

#include <nlohmann/json.hpp>

namespace zf {

namespace {
// Declaration order reads better in logs than sorted keys. Text the host sent back (errMsg,
// data) may be any bytes: replace what is not UTF-8 rather than throw.
std::string dump(const nlohmann::ordered_json& j) {
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

std::string toJson(const RewardedVideoOptions& options) {
  return dump({{"adUnitId", options.adUnitId}});
}

std::string toJson(const InterstitialOptions& options) {
  return dump({{"adUnitId", options.adUnitId}});
}

std::string toJson(const BannerOptions& options) {
  const BannerStyle& s = options.style;
  return dump(
      {{"adUnitId", options.adUnitId},
       {"style", {{"top", s.top}, {"left", s.left}, {"width", s.width}, {"height", s.height}}},
       {"adIntervals", options.adIntervals}});
}

std::string toJson(const LoginOptions& options) {
  return dump({{"forceLogin", options.forceLogin}, {"appid", options.appid}});
}

std::string toJson(const HostFailure& failure) {
  return dump({{"code", failure.code}, {"data", failure.data}});
}

std::string toJson(const AdError& error) {
  return dump({{"errCode", error.errCode}, {"errMsg", error.errMsg}});
}

std::string toJson(const AdClose& close) {
  return dump({{"isEnded", close.isEnded}});
}

std::string toJson(const SystemInfo& info) {
  return dump({{"safeArea", {{"height", info.safeArea.height}}}});
}

}  // namespace zf
