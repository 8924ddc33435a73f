#pragma once
// The quick-game host SDK: rewarded videos, interstitials and banners, the forced host login, exit
// and the synchronous system information. Every operation returns at once; outcomes come later
// through the callbacks given, on the main thread between frames (the host delivers them in its
// frame hook, so a host is a frame system registered with world.addSystem()).
//
// Callbacks can run after the component that set them is gone: capture a Ref to it, not `this`.
// Options reach the host as JSON under their members' names (QuickGameJson.h); results carry the
// host's field names too.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/object/FrameSystem.h"

namespace zf {

// --- results

// A failed creation or login.
struct HostFailure {
  int code = 0;
  std::string data;
};
struct AdError {
  int errCode = 0;
  std::string errMsg;
};
// A rewarded video closed: whether it played to its end.
struct AdClose {
  bool isEnded = false;
};
struct SafeArea {
  double height = 0;  // in the host's layout units
};
struct SystemInfo {
  SafeArea safeArea;
};

// --- options

// Of a creation call: success or fail, then complete. Any of them may be empty.
struct HostCallbacks {
  std::function<void()> success;
  std::function<void(const HostFailure&)> fail;
  std::function<void()> complete;
};

struct RewardedVideoOptions : HostCallbacks {
  std::string adUnitId;
};
struct InterstitialOptions : HostCallbacks {
  std::string adUnitId;
};
struct BannerStyle {
  double top = 0;
  double left = 0;
  double width = 0;
  double height = 0;
};
struct BannerOptions : HostCallbacks {
  std::string adUnitId;
  BannerStyle style;
  int adIntervals = 0;  // seconds between the host's own banner refreshes
};
struct LoginOptions {
  int forceLogin = 0;
  std::string appid;
  std::function<void()> success;
  std::function<void(const HostFailure&)> fail;
};

// --- handles

// Setting a callback replaces the earlier one of the same kind. The backend fires them between
// frames through the fire* helpers, which tolerate a callback that replaces itself.
class AdHandle {
 public:
  virtual ~AdHandle() = default;
  void onLoad(std::function<void()> callback) { m_onLoad = std::move(callback); }
  void onError(std::function<void(const AdError&)> callback) { m_onError = std::move(callback); }

 protected:
  void fireLoad();
  void fireError(const AdError& error);

 private:
  std::function<void()> m_onLoad;
  std::function<void(const AdError&)> m_onError;
};

class RewardedVideoAd : public AdHandle {
 public:
  void onClose(std::function<void(const AdClose&)> callback) { m_onClose = std::move(callback); }
  virtual void load() = 0;
  virtual void show() = 0;

 protected:
  void fireClose(const AdClose& close);

 private:
  std::function<void(const AdClose&)> m_onClose;
};

class InterstitialAd : public AdHandle {
 public:
  void onClose(std::function<void()> callback) { m_onClose = std::move(callback); }
  virtual void load() = 0;
  virtual void show() = 0;
  // The host forgets it: no callback fires after this.
  virtual void destroy() = 0;

 protected:
  void fireClose();

 private:
  std::function<void()> m_onClose;
};

// A banner loads by itself once created.
class BannerAd : public AdHandle {
 public:
  void onClose(std::function<void()> callback) { m_onClose = std::move(callback); }
  virtual void show() = 0;
  virtual void destroy() = 0;
  // The handle written out for the log.
  virtual std::string toJson() const = 0;

 protected:
  void fireClose();

 private:
  std::function<void()> m_onClose;
};

// --- the host

class QuickGameHost : public FrameSystem {
 public:
  // Each returns the handle at once, or null when the host gives none.
  virtual std::shared_ptr<RewardedVideoAd> createRewardedVideoAd(RewardedVideoOptions options) = 0;
  virtual std::shared_ptr<InterstitialAd> createInterstitialAd(InterstitialOptions options) = 0;
  virtual std::shared_ptr<BannerAd> createBannerAd(BannerOptions options) = 0;
  // Later, exactly one of the callbacks runs (or none, if the host never answers).
  virtual void gameLogin(LoginOptions options) = 0;
  // Asks the host to close the game.
  virtual void exitApplication() = 0;
  // Nothing when the host gives no information.
  virtual std::optional<SystemInfo> getSystemInfoSync() = 0;
};

// A run with no host: no handles, no information, a login never answered; each call logs a
// warning.
class NoQuickGameHost final : public QuickGameHost {
 public:
  std::shared_ptr<RewardedVideoAd> createRewardedVideoAd(RewardedVideoOptions options) override;
  std::shared_ptr<InterstitialAd> createInterstitialAd(InterstitialOptions options) override;
  std::shared_ptr<BannerAd> createBannerAd(BannerOptions options) override;
  void gameLogin(LoginOptions options) override;
  void exitApplication() override;
  std::optional<SystemInfo> getSystemInfoSync() override;

 private:
  static void missing(const char* operation);
};

}  // namespace zf
