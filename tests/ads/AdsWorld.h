#pragma once
// A headless world for the ad tests: an in-memory preference store, a wall clock set by the test,
// the simulated hosts and a web backend that answers from a table; the launch-wide state of the
// ad classes starts afresh, as in a new launch.
#include <string>

#include <nlohmann/json.hpp>

#include "ads/ADSS.h"
#include "ads/AreaAdMgr.h"
#include "ads/Splansh2024.h"
#include "core/engine/Engine.h"
#include "core/services/FakeWebBackend.h"
#include "core/services/MemoryPreferenceStore.h"
#include "platform/sim/AndroidHostSim.h"
#include "platform/sim/QuickGameHostSim.h"
#include "support/TestWorld.h"

namespace zf::test {

// The build settings the tests see.
inline constexpr const char* kLookupAddress = "https://lookup.test";
inline const std::string kLookupUrl = std::string(kLookupAddress) + "/getIp";

class AdsWorld : public TestWorld {
 protected:
  AdsWorld() {
    project.settings = {{"adUnitRewarded", "rv01234567"}, {"adUnitInterstitial", "in01234567"},
                        {"adUnitBanner", "bn01234567"},   {"adUnitCustom", "cu01234567"},
                        {"hostAppId", "100123456"},       {"ipLookupAddress", kLookupAddress}};
    engine.setProject(project);
    engine.setPrefs(store);
    engine.setWallClock(clock);
    engine.setWeb(web);
    ADSS::ADTypeNum = 0;
    AreaAdMgr::specialDayList.reset();
    Splansh2024::isNoFirst = false;
  }
  ~AdsWorld() override { engine.remove(web); }

  // Sets the wall clock: an ISO 8601 instant, and the device's zone (default Beijing's).
  void setNow(const std::string& iso, int utcOffsetSeconds = 8 * 3600) {
    clock = SetWallClock(parseInstant(iso).value().unixTicks, utcOffsetSeconds);
  }

  // The operations the Android host was asked for, in order.
  std::vector<std::string> androidCalls() const {
    std::vector<std::string> out;
    for (const auto& c : android.calls())
      out.push_back(c.operation);
    return out;
  }
  std::vector<std::string> quickGameCalls() const {
    std::vector<std::string> out;
    for (const auto& c : quickGame.calls())
      out.push_back(c.operation);
    return out;
  }
  // Log lines that are exactly `text`.
  int logged(const std::string& text) const {
    int n = 0;
    for (const auto& l : log.lines())
      n += l.text == text;
    return n;
  }

  Project project;
  MemoryPreferenceStore store;
  SetWallClock clock{std::nullopt, 8 * 3600};
  FakeWebBackend web;
  AndroidHostSim android{world};
  QuickGameHostSim quickGame{world};
};

}  // namespace zf::test
