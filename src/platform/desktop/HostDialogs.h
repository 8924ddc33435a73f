#pragma once
// The desktop's stand-ins for the hosts' own screens. The simulated hosts' requests that wait for
// a person are held (rewarded videos, ad shows, the host login) and shown as dialogs until the
// player answers:
//   rewarded video  a full-screen card counting down kVideoSeconds; "close" before the end earns
//                   nothing (the host reports no reward / isEnded false), after it the configured
//                   answer goes back
//   interstitial    a card over the middle of the screen, closed by the player
//   banner          a strip at the place its style asks for (host layout units, scaled to the
//                   screen by the safe-area height), shown from banner.show to banner.destroy;
//                   one that closes after showing has a close button
// Unless asked for those cards (`modal`, the host configuration's "modalAds"), interstitials and
// banners are notices instead: a small label in a corner that takes no input and goes after
// kNoticeSeconds, closing what the player would have closed (the interstitial, a banner that
// closes after showing) as a tap on its close button would. Play goes on under them.
//   login           accept (the configured answer) or cancel (a failure, kLoginCancelled)
// Loads and creations stay automatic. The held kinds are let go when this is destroyed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/render/Rect.h"
#include "platform/sim/HostRequests.h"

namespace zf {

class AndroidHostSim;
class QuickGameHostSim;

enum class DialogKind { RewardedVideo, Interstitial, Banner, Login };

struct HostDialog {
  DialogKind kind = DialogKind::RewardedVideo;
  HostRequests* requests = nullptr;  // whose request it answers
  std::uint64_t id = 0;
  std::string subject;
  double openedAt = 0;  // real seconds
};

class HostDialogs {
 public:
  static constexpr double kVideoSeconds = 5;
  static constexpr double kNoticeSeconds = 3;
  static constexpr int kLoginCancelled = -1;

  // Either host may be null. `cards`: interstitials and banners as cards, not notices.
  HostDialogs(AndroidHostSim* android, QuickGameHostSim* quickGame, bool cards = false);
  ~HostDialogs();
  HostDialogs(const HostDialogs&) = delete;
  HostDialogs& operator=(const HostDialogs&) = delete;

  // Opens dialogs for new requests and drops those whose request went away; `now` in real
  // seconds.
  void update(double now);
  const std::vector<HostDialog>& dialogs() const { return m_dialogs; }
  // A dialog that takes the whole screen or asks a question is open: the game gets no pointer.
  bool modal() const;
  // Interstitials and banners are notices (the default), not cards.
  bool notices() const { return !m_cards; }
  // The notice on show, if any: what it names ("interstitial" or "banner").
  std::optional<std::string> notice(double now) const;

  // Seconds of a video left to watch (0 once it has played to its end).
  double remaining(const HostDialog& dialog, double now) const;
  // The player's answers to an open dialog (a copy from dialogs()); false when it is no longer
  // open or does not take that answer.
  bool close(const HostDialog& dialog, double now);
  bool accept(const HostDialog& dialog);
  bool cancel(const HostDialog& dialog);

  // The banner on show, in screen pixels, if any.
  std::optional<Rect> banner(int screenHeight) const;

 private:
  void open(HostRequests& requests, const HostRequest& r, double now);
  // Ids count per host, so a dialog is known by both.
  HostDialog* find(const HostDialog& d);
  void remove(const HostDialog& d);
  void followBannerCalls();

  AndroidHostSim* m_android;
  QuickGameHostSim* m_quickGame;
  std::vector<HostDialog> m_dialogs;
  std::size_t m_callsSeen = 0;
  std::optional<Rect> m_bannerStyle;  // host layout units
  bool m_bannerShown = false;
  bool m_cards = false;
  double m_bannerShownAt = -1;  // real seconds; -1 before the first update after banner.show
};

}  // namespace zf
