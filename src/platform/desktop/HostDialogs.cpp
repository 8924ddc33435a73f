/*
 * Holds back chosen requests of the simulated hosts and keeps one dialog for each until it is
 * answered. update runs the cycle: it matches the dialog list against the pending requests,
 * replays new banner calls and, in notice mode, closes what has timed out. The view reads the
 * resulting state and answers through close, accept or cancel, which resolve the host's request
 * and then remove the dialog. Both hosts are used through plain pointers up to the destructor, so
 * they must outlive this object.
 */
#include "platform/desktop/HostDialogs.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/sim/AndroidHostSim.h"
#include "platform/sim/QuickGameHostSim.h"

namespace zf {

namespace {
constexpr HostRequestKind kAndroidHeld[] = {HostRequestKind::Reward};
constexpr HostRequestKind kQuickGameHeld[] = {HostRequestKind::Show, HostRequestKind::Login};
}  // namespace

HostDialogs::HostDialogs(AndroidHostSim* android, QuickGameHostSim* quickGame, bool cards)
    : m_android(android), m_quickGame(quickGame), m_cards(cards) {
  if (m_android)
    for (HostRequestKind k : kAndroidHeld)
      m_android->requests().hold(k);
  if (m_quickGame)
    for (HostRequestKind k : kQuickGameHeld)
      m_quickGame->requests().hold(k);
}

HostDialogs::~HostDialogs() {
  // Let go: whatever still waits is answered as configured at the next frame.
  if (m_android)
    for (HostRequestKind k : kAndroidHeld)
      m_android->requests().hold(k, false);
  if (m_quickGame)
    for (HostRequestKind k : kQuickGameHeld)
      m_quickGame->requests().hold(k, false);
}

// Picks the dialog kind from the request. A login goes by its kind; a Reward request is a video
// whatever its subject, and a Show request is sorted by subject, with an interstitial for anything
// not named here.
void HostDialogs::open(HostRequests& requests, const HostRequest& r, double now) {
  HostDialog d;
  d.requests = &requests;
  d.id = r.id;
  d.subject = r.subject;
  d.openedAt = now;
  if (r.kind == HostRequestKind::Login) {
    d.kind = DialogKind::Login;
  } else if (r.kind == HostRequestKind::Reward || r.subject == "rewardedVideo") {
    d.kind = DialogKind::RewardedVideo;
  } else if (r.subject == "banner") {
    d.kind = DialogKind::Banner;
  } else {
    d.kind = DialogKind::Interstitial;
  }
  m_dialogs.push_back(std::move(d));
}

void HostDialogs::update(double now) {
  // Each request is paired with its queue because ids alone may coincide between the two hosts.
  std::vector<std::pair<HostRequests*, HostRequest>> waiting;
  if (m_android)
    for (const HostRequest& r : m_android->requests().pending())
      waiting.emplace_back(&m_android->requests(), r);
  if (m_quickGame)
    for (const HostRequest& r : m_quickGame->requests().pending())
      waiting.emplace_back(&m_quickGame->requests(), r);
  // Requests dropped by their owner (a destroyed ad) close their dialogs.
  std::erase_if(m_dialogs, [&](const HostDialog& d) {
    return std::none_of(waiting.begin(), waiting.end(), [&](const auto& w) {
      return w.first == d.requests && w.second.id == d.id;
    });
  });
  // A request that stays pending is seen again on each update; opening only unknown ones keeps
  // openedAt, and so the countdown, from restarting.
  for (const auto& w : waiting) {
    const bool known = std::any_of(m_dialogs.begin(), m_dialogs.end(), [&](const HostDialog& d) {
      return d.requests == w.first && d.id == w.second.id;
    });
    if (!known) open(*w.first, w.second, now);
  }
  // Must run before the next line: a banner.show found here resets the time to -1, and that line
  // then stamps it with `now`.
  followBannerCalls();
  if (m_bannerShown && m_bannerShownAt < 0) m_bannerShownAt = now;
  if (m_cards) return;
  // Notices close by themselves, as a tap on the card's close button would.
  std::vector<HostDialog> due;
  // Collected as copies first, since close erases from m_dialogs and would break a loop over it.
  for (const HostDialog& d : m_dialogs)
    if ((d.kind == DialogKind::Interstitial || d.kind == DialogKind::Banner) &&
        now - d.openedAt >= kNoticeSeconds)
      due.push_back(d);
  for (const HostDialog& d : due)
    close(d, now);
}

// An interstitial takes precedence over a banner. A banner is named for kNoticeSeconds after it
// was shown, or for as long as a banner dialog is open.
std::optional<std::string> HostDialogs::notice(double now) const {
  if (m_cards) return std::nullopt;
  for (const HostDialog& d : m_dialogs)
    if (d.kind == DialogKind::Interstitial) return std::string("interstitial");
  if (m_bannerShown && m_bannerShownAt >= 0 && now - m_bannerShownAt < kNoticeSeconds)
    return std::string("banner");
  for (const HostDialog& d : m_dialogs)
    if (d.kind == DialogKind::Banner) return std::string("banner");
  return std::nullopt;
}

void HostDialogs::followBannerCalls() {
  if (!m_quickGame) return;
  const auto& calls = m_quickGame->calls();
  // m_callsSeen remembers how far the call log was read, so each call takes effect once and in
  // order, even when create, show and destroy arrive between two updates.
  for (; m_callsSeen < calls.size(); ++m_callsSeen) {
    const HostCall& c = calls[m_callsSeen];
    if (c.operation == "createBannerAd") {
      // Parsing without exceptions: malformed options give a value that is no object, and the
      // previous style stays.
      const auto j = nlohmann::json::parse(c.options, nullptr, false);
      if (j.is_object() && j.contains("style") && j["style"].is_object()) {
        const auto& s = j["style"];
        auto num = [&](const char* k) { return s.value(k, 0.0); };
        m_bannerStyle = Rect{static_cast<float>(num("left")), static_cast<float>(num("top")),
                             static_cast<float>(num("width")), static_cast<float>(num("height"))};
      }
      m_bannerShown = false;
    } else if (c.operation == "banner.show") {
      m_bannerShown = true;
      m_bannerShownAt = -1;  // from this update on
    } else if (c.operation == "banner.destroy") {
      m_bannerShown = false;
    }
  }
}

// Scales the style from layout units to pixels by height alone. With the default layout height of
// 360 and a 1080-pixel screen the factor is 3, so a 320 x 50 banner at (0, 310) becomes 960 x 150
// at (0, 930). Gives nothing for a shown banner whose style was never given; the view then falls
// back to its own strip if a banner dialog is open.
std::optional<Rect> HostDialogs::banner(int screenHeight) const {
  if (!m_bannerShown || !m_bannerStyle) return std::nullopt;
  double layoutHeight = 360;
  if (m_quickGame && m_quickGame->config().safeAreaHeight &&
      *m_quickGame->config().safeAreaHeight > 0)
    layoutHeight = *m_quickGame->config().safeAreaHeight;
  const float k = static_cast<float>(screenHeight / layoutHeight);
  Rect r = *m_bannerStyle;
  // A style without a size still shows: a strip along the bottom of the screen.
  if (r.width <= 0 || r.height <= 0) r = {0, static_cast<float>(layoutHeight) - 50, 320, 50};
  return Rect{r.x * k, r.y * k, r.width * k, r.height * k};
}

bool HostDialogs::modal() const {
  return std::any_of(m_dialogs.begin(), m_dialogs.end(), [this](const HostDialog& d) {
    // Interstitials count only as cards; as notices they leave the pointer to the game.
    return d.kind == DialogKind::RewardedVideo || d.kind == DialogKind::Login ||
           (m_cards && d.kind == DialogKind::Interstitial);
  });
}

double HostDialogs::remaining(const HostDialog& d, double now) const {
  if (d.kind != DialogKind::RewardedVideo) return 0;
  // Opened at 10, a video has 3 seconds left at 12 and 0 from 15 on.
  return std::max(0.0, kVideoSeconds - (now - d.openedAt));
}

// Matches by queue and id, so an outdated copy finds nothing. The pointer leads into m_dialogs and
// is invalid once that list changes.
HostDialog* HostDialogs::find(const HostDialog& key) {
  for (HostDialog& d : m_dialogs)
    if (d.requests == key.requests && d.id == key.id) return &d;
  return nullptr;
}

void HostDialogs::remove(const HostDialog& key) {
  std::erase_if(m_dialogs,
                [&](const HostDialog& d) { return d.requests == key.requests && d.id == key.id; });
}

// Pass a copy, not a reference into m_dialogs: remove compares against it while the list is being
// erased. A login is refused because it needs accept or cancel.
bool HostDialogs::close(const HostDialog& dialog, double now) {
  HostDialog* d = find(dialog);
  if (!d || d->kind == DialogKind::Login) return false;
  // The time is judged at the moment of the call, so a video closed after 4 of its 5 seconds
  // reports failure, and from the fifth on the configured answer goes out.
  if (d->kind == DialogKind::RewardedVideo && remaining(*d, now) > 0) {
    d->requests->resolve(d->id, HostAnswer{false, 0, "closed early"});
  } else {
    d->requests->resolve(d->id);
  }
  remove(dialog);
  return true;
}

bool HostDialogs::accept(const HostDialog& dialog) {
  HostDialog* d = find(dialog);
  if (!d || d->kind != DialogKind::Login) return false;
  // Resolve before remove: `d` points at the element that remove erases.
  d->requests->resolve(d->id);
  remove(dialog);
  return true;
}

bool HostDialogs::cancel(const HostDialog& dialog) {
  HostDialog* d = find(dialog);
  if (!d || d->kind != DialogKind::Login) return false;
  d->requests->resolve(d->id, HostAnswer{false, kLoginCancelled, "cancelled by the player"});
  remove(dialog);
  return true;
}

}  // namespace zf
