/*
 * Turns the state kept by HostDialogs into ImGui windows, rebuilt from scratch each frame, and
 * feeds button clicks back through close, accept and cancel. drawHostDialogs works on its own copy
 * of the dialog list and takes one of two routes. With notices on, it draws the corner label plus
 * videos and logins; with cards on, it draws the banner strip first and then the remaining
 * dialogs. Wording is looked up by key through Words at drawing time, and learnHostDialogTexts
 * registers those characters with the font beforehand.
 */
#include "platform/desktop/HostDialogView.h"

#include <imgui.h>

#include <cmath>
#include <string>

#include "core/engine/Engine.h"
#include "platform/desktop/HostDialogs.h"
#include "platform/desktop/UiFont.h"

namespace zf {

namespace {
// Rows of the text table; the dialogs' words are the host's, shown in the game's language.
constexpr const char* kVideoTitle = "host.video.title";
constexpr const char* kInterstitialTitle = "host.interstitial.title";
constexpr const char* kLoginText = "host.login.text";
constexpr const char* kBannerText = "host.banner.text";
constexpr const char* kInterstitialNotice = "host.notice.interstitial";
constexpr const char* kBannerNotice = "host.notice.banner";

// The texts in the game's language; without an engine, the table's first column.
struct Words {
  // May be null; the lookup then uses the built-in table with language 0.
  Engine* engine;
  std::string operator()(const char* key, std::initializer_list<std::string> values = {}) const {
    return engine ? engine->text(key, values) : TextTable::builtIn().text(key, 0, values);
  }
};

constexpr ImGuiWindowFlags kCard = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing;

// ImGui tells windows apart by this string and doesn't display what follows "##". Ids count per
// host, so the address of the request queue is included: dialog 1 of one host and dialog 1 of the
// other stay separate windows.
std::string windowId(const char* what, const HostDialog& d) {
  return std::string(what) + "##" + std::to_string(reinterpret_cast<std::uintptr_t>(d.requests)) +
         "-" + std::to_string(d.id);
}

// Centres one line by its measured width: a 200-point text in an 800-point window starts at x =
// 300. Text wider than the window starts at 0 and runs off the right side only.
void centredText(const std::string& text, float width) {
  const float w = ImGui::CalcTextSize(text.c_str()).x;
  ImGui::SetCursorPosX(std::max(0.0f, (width - w) * 0.5f));
  ImGui::TextUnformatted(text.c_str());
}

// The key goes into the hidden part of the label, so two buttons in a window stay distinct even if
// a language gives them the same word.
bool button(const Words& say, const char* key, ImVec2 size) {
  return ImGui::Button((say(key) + "##" + key).c_str(), size);
}

// Covers the whole display. The close button is offered from the start; whether the click earns
// the reward is decided by HostDialogs::close from the time left, not here.
void video(const Words& say, HostDialogs& dialogs, const HostDialog& d, double now, float w,
           float h) {
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(w, h));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.04f, 0.05f, 0.08f, 0.97f));
  ImGui::Begin(windowId("video", d).c_str(), nullptr, kCard);
  const double left = dialogs.remaining(d, now);
  ImGui::SetCursorPosY(h * 0.38f);
  centredText(say(kVideoTitle), w);
  ImGui::Spacing();
  // Rounding up keeps the countdown from showing 0 while the video still runs: 4.2 seconds left
  // reads 5 and 0.3 reads 1. The earned text appears exactly when remaining reaches 0, the same
  // test close applies.
  const std::string status =
      left > 0 ? say("host.video.waiting", {std::to_string(static_cast<int>(std::ceil(left)))})
               : say("host.video.earned");
  centredText(status, w);
  ImGui::SetCursorPos(ImVec2(w - 110, 20));
  if (button(say, "host.close", ImVec2(90, 36))) dialogs.close(d, now);
  ImGui::End();
  ImGui::PopStyleColor();
}

void interstitial(const Words& say, HostDialogs& dialogs, const HostDialog& d, double now, float w,
                  float h) {
  ImGui::SetNextWindowPos(ImVec2(w * 0.2f, h * 0.2f));
  ImGui::SetNextWindowSize(ImVec2(w * 0.6f, h * 0.6f));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.12f, 0.13f, 0.2f, 0.98f));
  ImGui::Begin(windowId("interstitial", d).c_str(), nullptr, kCard);
  ImGui::SetCursorPosY(h * 0.25f);
  centredText(say(kInterstitialTitle), w * 0.6f);
  ImGui::SetCursorPos(ImVec2(w * 0.6f - 110, 16));
  if (button(say, "host.close", ImVec2(90, 36))) dialogs.close(d, now);
  ImGui::End();
  ImGui::PopStyleColor();
}

void login(const Words& say, HostDialogs& dialogs, const HostDialog& d, float w, float h) {
  const ImVec2 size(440, 190);
  ImGui::SetNextWindowPos(ImVec2((w - size.x) * 0.5f, (h - size.y) * 0.5f));
  ImGui::SetNextWindowSize(size);
  ImGui::Begin(windowId("Host login", d).c_str(), nullptr,
               ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse);
  // The text goes in as an argument, not as the format, so a percent sign in a translation is
  // printed literally.
  ImGui::TextWrapped("%s", say(kLoginText).c_str());
  ImGui::SetCursorPosY(size.y - 60);
  if (button(say, "host.accept", ImVec2(190, 36))) dialogs.accept(d);
  ImGui::SameLine();
  if (button(say, "host.cancel", ImVec2(190, 36))) dialogs.cancel(d);
  ImGui::End();
}

// `r` is in screen pixels and `k` turns it into ImGui points, so a strip 640 pixels wide at k =
// 0.5 takes 320 points. `closable` is null while no request waits for the banner to be closed; the
// strip is then drawn without a button. The window id is fixed because at most one banner is drawn
// per frame.
void banner(const Words& say, HostDialogs& dialogs, const HostDialog* closable, double now,
            const Rect& r, float k) {
  ImGui::SetNextWindowPos(ImVec2(r.x * k, r.y * k));
  ImGui::SetNextWindowSize(ImVec2(r.width * k, r.height * k));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.95f, 0.8f, 0.2f, 0.95f));
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.1f, 0.1f, 0.1f, 1));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(6, 4));
  ImGui::Begin("##banner", nullptr, kCard | ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImGui::TextUnformatted(say(kBannerText).c_str());
  if (closable) {
    // Puts the button near the right edge; the clamp keeps the offset from going negative on a
    // strip narrower than 34 points.
    ImGui::SameLine(std::max(0.0f, r.width * k - 34));
    if (ImGui::SmallButton("x")) dialogs.close(*closable, now);
  }
  ImGui::End();
  ImGui::PopStyleVar();
  // Two colours were pushed above; the pops must match or the style leaks into later windows.
  ImGui::PopStyleColor(2);
}
// A label in the top left corner; clicks go through it to the game.
void notice(const Words& say, const std::string& what) {
  ImGui::SetNextWindowPos(ImVec2(8, 8));
  ImGui::SetNextWindowBgAlpha(0.72f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8, 4));
  ImGui::Begin("##adNotice", nullptr,
               kCard | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_AlwaysAutoResize |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImGui::TextUnformatted(say(what == "banner" ? kBannerNotice : kInterstitialNotice).c_str());
  ImGui::End();
  ImGui::PopStyleVar();
}
}  // namespace

// Collects the characters of the dialog texts, chosen by the "host." key prefix, and of the
// save.failing message. Going through each language means a later language switch finds its glyphs
// already requested.
void learnHostDialogTexts(UiFont& font, const TextTable& texts) {
  for (const std::string& key : texts.keys())
    if (key.rfind("host.", 0) == 0 || key == "save.failing")
      for (int language = 0; language < static_cast<int>(texts.languages().size()); ++language)
        font.want(texts.text(key, language));
}

void drawHostDialogs(HostDialogs& dialogs, Engine* engine, double now, float w, float h,
                     int screenHeightPixels, float k) {
  const Words say{engine};
  // Copies: an answer removes its dialog from the list.
  const auto open = dialogs.dialogs();
  // Notice mode ends here: interstitials and banners get no window of their own, and
  // HostDialogs::update closes them when their time is up.
  if (dialogs.notices()) {
    if (const auto what = dialogs.notice(now)) notice(say, *what);
    for (const HostDialog& d : open)
      if (d.kind == DialogKind::RewardedVideo)
        video(say, dialogs, d, now, w, h);
      else if (d.kind == DialogKind::Login)
        login(say, dialogs, d, w, h);
    return;
  }
  // Points into the local copy, so it stays valid even if a click removes the dialog from
  // HostDialogs. With several banner dialogs open, the last one gets the button.
  const HostDialog* closableBanner = nullptr;
  for (const HostDialog& d : open)
    if (d.kind == DialogKind::Banner) closableBanner = &d;
  if (const auto r = dialogs.banner(screenHeightPixels)) {
    banner(say, dialogs, closableBanner, now, *r, k);
  } else if (closableBanner) {
    // Shown by the host without a style we know: along the bottom.
    const float px = 1 / k;
    // banner expects pixels, so the display size in points is divided by k first. With h = 720 and
    // k = 0.5 the strip starts at pixel 1380 and is drawn at point 690, 30 points high.
    banner(say, dialogs, closableBanner, now, Rect{0, h * px - 60, w * px, 60}, k);
  }
  for (const HostDialog& d : open) {
    switch (d.kind) {
      case DialogKind::RewardedVideo:
        video(say, dialogs, d, now, w, h);
        break;
      case DialogKind::Interstitial:
        interstitial(say, dialogs, d, now, w, h);
        break;
      case DialogKind::Login:
        login(say, dialogs, d, w, h);
        break;
      // Already drawn above, at most once, whatever the number of banner dialogs.
      case DialogKind::Banner:
        break;
    }
  }
}

}  // namespace zf
