/*
 * The ad handles turn the game's load, show and destroy calls into records and queued requests in
 * the host's shared state. Every operation first locks a weak link to that state and does nothing
 * when the host is gone. Requests carry the handle as owner and a callback that holds a shared
 * reference to it, and the answer arrives in a later deliver(). Destroying an interstitial or a
 * banner drops its waiting requests and makes later calls on it ignored.
 */
#include "platform/sim/QuickGameSimAds.h"

#include "core/log/Log.h"
#include "core/services/QuickGameJson.h"

namespace zf {

namespace {
HostRequest request(HostRequestKind kind, const char* subject, HostAnswer answer) {
  // The id stays 0 here; HostRequests::add() assigns the real one.
  HostRequest r;
  r.kind = kind;
  r.subject = subject;
  r.answer = std::move(answer);
  return r;
}

void logAnswer(const char* subject, const std::string& what) {
  Log::info(kQuickGamePrefix + subject + " " + what);
}

// Answers to a load go to the handle's load or error callback; the handle stays alive until then
// even if the game has dropped it, as a host keeps its ad objects.
template <class Handle>
void queueLoad(QuickGameSimState& state, const std::shared_ptr<Handle>& handle, const char* subject,
               const HostAdConfig& config) {
  // The configured outcome is read now, at the load, not when the answer is delivered.
  state.requests.add(
      request(HostRequestKind::Load, subject, loadAnswer(config)),
      [handle, subject](const HostAnswer& a) {
        if (a.ok) {
          logAnswer(subject, "onLoad");
          handle->hostLoaded();
        } else {
          const AdError error{a.code, a.message};
          logAnswer(subject, "onError " + toJson(error));
          handle->hostFailed(error);
        }
      },
      handle.get());
}
}  // namespace

HostAnswer loadAnswer(const HostAdConfig& config) {
  // A configured errCode 1004 with "no fill" gives {false, 1004, "no fill"}, which queueLoad()
  // turns back into an AdError for the handle. Without a loadError the default answer means
  // success.
  if (!config.loadError) return {};
  return {false, config.loadError->errCode, config.loadError->errMsg};
}

// --- rewarded video

void SimRewardedVideo::load() {
  auto state = m_state.lock();
  if (!state) return;
  state->record("rewardedVideo.load");
  queueLoad(*state, shared_from_this(), "rewardedVideo", state->config.rewardedVideo);
}

void SimRewardedVideo::show() {
  auto state = m_state.lock();
  if (!state) return;
  state->record("rewardedVideo.show");
  HostAnswer played;
  // Here ok means played to the end. With isEnded false the close is still reported, but as an
  // early one, and a front end that resolves the request can decide otherwise.
  played.ok = state->config.rewardedVideo.isEnded;
  auto self = shared_from_this();
  state->requests.add(
      request(HostRequestKind::Show, "rewardedVideo", played),
      [self](const HostAnswer& a) {
        const AdClose close{a.ok};
        logAnswer("rewardedVideo", "onClose " + toJson(close));
        self->fireClose(close);
      },
      this);
}

// --- interstitial

std::shared_ptr<QuickGameSimState> SimInterstitial::usable(const char* operation) {
  auto state = m_state.lock();
  // The warning is given only while the host exists; after that the null state makes the call do
  // nothing, silently. Callers record after this check, so ignored calls do not appear in the call
  // list.
  if (state && m_destroyed) {
    Log::warning(kQuickGamePrefix + "interstitial." + operation + " after destroy: ignored");
    return nullptr;
  }
  return state;
}

void SimInterstitial::load() {
  auto state = usable("load");
  if (!state) return;
  state->record("interstitial.load");
  queueLoad(*state, shared_from_this(), "interstitial", state->config.interstitial);
}

void SimInterstitial::show() {
  auto state = usable("show");
  if (!state) return;
  state->record("interstitial.show");
  auto self = shared_from_this();
  // The close follows whatever the answer says, since an interstitial has no reward to decide.
  state->requests.add(
      request(HostRequestKind::Show, "interstitial", {}),
      [self](const HostAnswer&) {
        logAnswer("interstitial", "onClose");
        self->fireClose();
      },
      this);
}

void SimInterstitial::destroy() {
  auto state = usable("destroy");
  if (!state) return;
  state->record("interstitial.destroy");
  // From here usable() refuses the handle, so a second destroy() only logs a warning.
  m_destroyed = true;
  // Comes last because the dropped callbacks hold shared references to this handle, and nothing of
  // the object is used once they are released.
  state->requests.drop(this);
}

// --- banner

std::shared_ptr<QuickGameSimState> SimBanner::usable(const char* operation) {
  auto state = m_state.lock();
  if (state && m_destroyed) {
    Log::warning(kQuickGamePrefix + "banner." + operation + " after destroy: ignored");
    return nullptr;
  }
  return state;
}

void SimBanner::startLoading() {
  // Called by the host right after creation, not by the game, so no call is recorded. It cannot
  // move into the constructor, because shared_from_this() needs a handle already owned by a
  // shared_ptr.
  if (auto state = m_state.lock())
    queueLoad(*state, shared_from_this(), "banner", state->config.banner);
}

void SimBanner::show() {
  auto state = usable("show");
  if (!state) return;
  state->record("banner.show");
  // By default showing a banner has no outcome to wait for, so nothing is queued. With
  // closesAfterShow set, the close comes at the next frame, or when a front end holding Show
  // requests resolves it.
  if (!state->config.banner.closesAfterShow) return;
  auto self = shared_from_this();
  state->requests.add(
      request(HostRequestKind::Show, "banner", {}),
      [self](const HostAnswer&) {
        logAnswer("banner", "onClose");
        self->fireClose();
      },
      this);
}

void SimBanner::destroy() {
  auto state = usable("destroy");
  if (!state) return;
  state->record("banner.destroy");
  m_destroyed = true;
  // Drops a creation, load or close still waiting, so none of their callbacks reach the game after
  // the destroy.
  state->requests.drop(this);
}

}  // namespace zf
