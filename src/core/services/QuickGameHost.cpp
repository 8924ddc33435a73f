/*
 * Runs the callbacks set on ad handles, and supplies the host for runs that have none. Each fire
 * helper skips an empty callback and otherwise calls a copy, so one set during the call first runs
 * at the next firing.
 */
#include "core/services/QuickGameHost.h"

#include "core/log/Log.h"

namespace zf {

// Copies first: a callback may replace itself (or drop the last reference to its handle).
void AdHandle::fireLoad() {
  // The copy keeps the captures alive while it runs, and the handle is not touched afterwards, as
  // it may be gone.
  if (auto callback = m_onLoad) callback();
}

void AdHandle::fireError(const AdError& error) {
  if (auto callback = m_onError) callback(error);
}

void RewardedVideoAd::fireClose(const AdClose& close) {
  if (auto callback = m_onClose) callback(close);
}

void InterstitialAd::fireClose() {
  if (auto callback = m_onClose) callback();
}

void BannerAd::fireClose() {
  if (auto callback = m_onClose) callback();
}

std::shared_ptr<RewardedVideoAd> NoQuickGameHost::createRewardedVideoAd(RewardedVideoOptions) {
  // None of the option callbacks runs, not even `complete`: the null handle is the caller's only
  // sign.
  missing("createRewardedVideoAd");
  return nullptr;
}
std::shared_ptr<InterstitialAd> NoQuickGameHost::createInterstitialAd(InterstitialOptions) {
  missing("createInterstitialAd");
  return nullptr;
}
std::shared_ptr<BannerAd> NoQuickGameHost::createBannerAd(BannerOptions) {
  missing("createBannerAd");
  return nullptr;
}
void NoQuickGameHost::gameLogin(LoginOptions) {
  // Neither `success` nor `fail` runs, so game code must not wait on them to go on.
  missing("gameLogin");
}
void NoQuickGameHost::exitApplication() {
  missing("exitApplication");
}
std::optional<SystemInfo> NoQuickGameHost::getSystemInfoSync() {
  missing("getSystemInfoSync");
  return std::nullopt;
}
void NoQuickGameHost::missing(const char* operation) {
  Log::warning(std::string("no quick-game host: ") + operation + " ignored");
}

}  // namespace zf
