#include "core/services/QuickGameHost.h"

#include "core/log/Log.h"
#include "core/object/World.h"

namespace zf {

// Copies first: a callback may replace itself (or drop the last reference to its handle).
void AdHandle::fireLoad() {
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

namespace {
class NoQuickGameHost final : public QuickGameHost {
 public:
  std::shared_ptr<RewardedVideoAd> createRewardedVideoAd(RewardedVideoOptions) override {
    missing("createRewardedVideoAd");
    return nullptr;
  }
  std::shared_ptr<InterstitialAd> createInterstitialAd(InterstitialOptions) override {
    missing("createInterstitialAd");
    return nullptr;
  }
  std::shared_ptr<BannerAd> createBannerAd(BannerOptions) override {
    missing("createBannerAd");
    return nullptr;
  }
  void gameLogin(LoginOptions) override { missing("gameLogin"); }
  void exitApplication() override { missing("exitApplication"); }
  std::optional<SystemInfo> getSystemInfoSync() override {
    missing("getSystemInfoSync");
    return std::nullopt;
  }

 private:
  static void missing(const char* operation) {
    Log::warning(std::string("no quick-game host: ") + operation + " ignored");
  }
};
}  // namespace

QuickGameHost& QuickGameHost::current() {
  if (World::exists())
    if (auto* host = World::current().findSystem<QuickGameHost>()) return *host;
  static NoQuickGameHost none;
  return none;
}

}  // namespace zf
