#pragma once
// The ad handles of the quick-game host simulator. Each call queues a request whose answer comes
// from the configuration at the time of the call; a destroyed handle forgets its requests.
#include <memory>
#include <string>

#include "core/services/QuickGameHost.h"
#include "platform/sim/QuickGameSimState.h"

namespace zf {

class SimRewardedVideo final : public RewardedVideoAd,
                               public std::enable_shared_from_this<SimRewardedVideo> {
 public:
  explicit SimRewardedVideo(std::weak_ptr<QuickGameSimState> state) : m_state(std::move(state)) {}
  void load() override;
  void show() override;
  // The host's answers.
  void hostLoaded() { fireLoad(); }
  void hostFailed(const AdError& error) { fireError(error); }

 private:
  std::weak_ptr<QuickGameSimState> m_state;
};

class SimInterstitial final : public InterstitialAd,
                              public std::enable_shared_from_this<SimInterstitial> {
 public:
  explicit SimInterstitial(std::weak_ptr<QuickGameSimState> state) : m_state(std::move(state)) {}
  void load() override;
  void show() override;
  void destroy() override;
  // The host's answers.
  void hostLoaded() { fireLoad(); }
  void hostFailed(const AdError& error) { fireError(error); }

 private:
  std::shared_ptr<QuickGameSimState> usable(const char* operation);
  std::weak_ptr<QuickGameSimState> m_state;
  bool m_destroyed = false;
};

class SimBanner final : public BannerAd, public std::enable_shared_from_this<SimBanner> {
 public:
  SimBanner(std::weak_ptr<QuickGameSimState> state, std::string json)
      : m_state(std::move(state)), m_json(std::move(json)) {}
  // Queues the load a banner starts by itself on creation.
  void startLoading();
  void show() override;
  void destroy() override;
  std::string toJson() const override { return m_json; }
  // The host's answers.
  void hostLoaded() { fireLoad(); }
  void hostFailed(const AdError& error) { fireError(error); }

 private:
  std::shared_ptr<QuickGameSimState> usable(const char* operation);
  std::weak_ptr<QuickGameSimState> m_state;
  std::string m_json;
  bool m_destroyed = false;
};

// The answer the configuration gives to a load.
HostAnswer loadAnswer(const HostAdConfig& config);

}  // namespace zf
