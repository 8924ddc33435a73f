/*
 * Each call from the game is recorded in a shared state, and calls with an outcome also queue a
 * request there, which beginFrame() later answers through the caller's callbacks. The ad handles
 * reach the same state through a weak link. The host object therefore owns the state, and handles
 * find it gone once the host is destroyed. Recording comes before queueing, because a request
 * copies its options from the latest recorded call.
 */
#include "platform/sim/QuickGameHostSim.h"

#include "core/log/Log.h"
#include "core/object/World.h"
#include "core/services/QuickGameJson.h"
#include "platform/sim/QuickGameSimAds.h"
#include "platform/sim/QuickGameSimState.h"

namespace zf {

const std::string kQuickGamePrefix = "quick-game host: ";

void QuickGameSimState::record(std::string operation, std::string options) {
  // The line is logged before the strings are moved into the call list. Without options it ends
  // after the operation, with no trailing space.
  Log::info(kQuickGamePrefix + operation + (options.empty() ? "" : " " + options));
  calls.push_back({std::move(operation), std::move(options)});
}

namespace {
HostAnswer failureAnswer(const std::optional<HostFailure>& failure) {
  // No configured failure gives the default answer, whose ok is true.
  if (!failure) return {};
  return {false, failure->code, failure->data};
}

// Calls the success or the fail callback, then complete.
void answerCallbacks(const HostAnswer& a, const std::string& subject,
                     const std::function<void()>& success,
                     const std::function<void(const HostFailure&)>& fail,
                     const std::function<void()>& complete) {
  if (a.ok) {
    Log::info(kQuickGamePrefix + subject + " success");
    if (success) success();
  } else {
    // The answer's code and message turn back into the code and data the game expects, the reverse
    // of failureAnswer().
    const HostFailure failure{a.code, a.message};
    Log::info(kQuickGamePrefix + subject + " fail " + toJson(failure));
    if (fail) fail(failure);
  }
  // Runs after success and failure alike. If the callback before it throws, this one is skipped
  // and HostRequests::deliver() logs the error.
  if (complete) complete();
}
}  // namespace

QuickGameHostSim::QuickGameHostSim(World& world, QuickGameHostConfig config)
    : m_state(std::make_shared<QuickGameSimState>(world, std::move(config))) {
  world.addSystem(this);
  world.backends().quickGameHost = this;
}

QuickGameHostSim::~QuickGameHostSim() {
  // The world is reached through m_state, which is still alive here. It is released after this
  // body, and the requests still waiting go with it, unanswered.
  m_state->world.removeSystem(this);
  Backends::leave(m_state->world.backends().quickGameHost, this);
}

QuickGameHostConfig& QuickGameHostSim::config() {
  return m_state->config;
}

HostRequests& QuickGameHostSim::requests() {
  return m_state->requests;
}

const std::vector<HostCall>& QuickGameHostSim::calls() const {
  return m_state->calls;
}

// Queues the answer to a creation whose handle the caller returns at once. The handle's address is
// only the owner key, by which destroying the ad drops the request; the request does not keep the
// handle alive.
void QuickGameHostSim::queueCreation(const char* subject, const HostAdConfig& ad,
                                     HostCallbacks callbacks, const void* owner) {
  HostRequest request;
  request.kind = HostRequestKind::Create;
  request.subject = subject;
  // Relies on the caller having just recorded the creation, so that the last call is this one;
  // calling it first would attach another call's options.
  request.options = m_state->calls.back().options;
  request.answer = failureAnswer(ad.createError);
  std::string name = std::string("create ") + subject;
  m_state->requests.add(
      std::move(request),
      [callbacks = std::move(callbacks), name](const HostAnswer& a) {
        answerCallbacks(a, name, callbacks.success, callbacks.fail, callbacks.complete);
      },
      owner);
}

std::shared_ptr<RewardedVideoAd> QuickGameHostSim::createRewardedVideoAd(
    RewardedVideoOptions options) {
  // The options are turned into JSON before they are moved into queueCreation() below, which takes
  // the callbacks.
  m_state->record("createRewardedVideoAd", toJson(options));
  auto ad = std::make_shared<SimRewardedVideo>(m_state);
  queueCreation("rewardedVideo", m_state->config.rewardedVideo, std::move(options), ad.get());
  return ad;
}

std::shared_ptr<InterstitialAd> QuickGameHostSim::createInterstitialAd(
    InterstitialOptions options) {
  m_state->record("createInterstitialAd", toJson(options));
  auto ad = std::make_shared<SimInterstitial>(m_state);
  queueCreation("interstitial", m_state->config.interstitial, std::move(options), ad.get());
  return ad;
}

std::shared_ptr<BannerAd> QuickGameHostSim::createBannerAd(BannerOptions options) {
  const std::string json = toJson(options);
  m_state->record("createBannerAd", json);
  auto ad = std::make_shared<SimBanner>(m_state, json);
  queueCreation("banner", m_state->config.banner, std::move(options), ad.get());
  // A banner loads without being asked. Starting after queueCreation() puts the load behind the
  // creation in the queue, so if neither kind is held the game hears of the creation first.
  ad->startLoading();
  return ad;
}

void QuickGameHostSim::gameLogin(LoginOptions options) {
  m_state->record("gameLogin", toJson(options));
  HostRequest request;
  request.kind = HostRequestKind::Login;
  request.subject = "login";
  request.options = m_state->calls.back().options;
  request.answer = failureAnswer(m_state->config.loginError);
  // A login belongs to no handle, so it has no owner and stays queued until it is answered. It has
  // no complete callback either, hence the nullptr.
  m_state->requests.add(std::move(request), [success = std::move(options.success),
                                             fail = std::move(options.fail)](const HostAnswer& a) {
    answerCallbacks(a, "login", success, fail, nullptr);
  });
}

void QuickGameHostSim::exitApplication() {
  m_state->record("exitApplication");
  m_state->world.requestQuit(0);
}

std::optional<SystemInfo> QuickGameHostSim::getSystemInfoSync() {
  m_state->record("getSystemInfoSync");
  // The call is recorded even when the configuration makes the host give no information.
  if (!m_state->config.safeAreaHeight) return std::nullopt;
  SystemInfo info;
  info.safeArea.height = *m_state->config.safeAreaHeight;
  return info;
}

void QuickGameHostSim::beginFrame(float) {
  m_state->requests.deliver();
}

}  // namespace zf
