#pragma once
// Stands in for the quick-game host SDK on machines without it. Every call is logged and kept in
// calls() with the option JSON the host would receive; every outcome is a request in requests(),
// answered as the configuration says at the next frame, or held for a front end to resolve. Ads
// created while a creation fails still come back as handles; their loads follow "loadError".
// exitApplication() asks the world to quit.
//
// It joins the world's systems on construction and leaves them when destroyed, so it must not
// outlive the world. Handles that outlive it do nothing.
#include <memory>
#include <optional>
#include <vector>

#include "core/services/QuickGameHost.h"
#include "platform/sim/HostCall.h"
#include "platform/sim/HostConfig.h"
#include "platform/sim/HostRequests.h"

namespace zf {

class World;
struct QuickGameSimState;

class QuickGameHostSim final : public QuickGameHost {
 public:
  explicit QuickGameHostSim(World& world, QuickGameHostConfig config = {});
  ~QuickGameHostSim() override;
  QuickGameHostSim(const QuickGameHostSim&) = delete;
  QuickGameHostSim& operator=(const QuickGameHostSim&) = delete;

  std::shared_ptr<RewardedVideoAd> createRewardedVideoAd(RewardedVideoOptions options) override;
  std::shared_ptr<InterstitialAd> createInterstitialAd(InterstitialOptions options) override;
  std::shared_ptr<BannerAd> createBannerAd(BannerOptions options) override;
  void gameLogin(LoginOptions options) override;
  void exitApplication() override;
  std::optional<SystemInfo> getSystemInfoSync() override;
  // Delivers due answers before the frame's behaviours run.
  void beginFrame(float deltaTime) override;

  // Read when a request is made; a front end may change it at any time.
  QuickGameHostConfig& config();
  HostRequests& requests();
  const std::vector<HostCall>& calls() const;

 private:
  void queueCreation(const char* subject, const HostAdConfig& ad, HostCallbacks callbacks,
                     const void* owner);

  std::shared_ptr<QuickGameSimState> m_state;
};

}  // namespace zf
