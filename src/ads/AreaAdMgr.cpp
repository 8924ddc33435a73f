/*
 * Looks up the player's region and answers calendar questions from the wall clock. CreateInstance
 * starts both halves: RequestAdress launches a coroutine that sets 是禁区 once the answer arrives,
 * while RequestSpecialDay fills the class-wide specialDayList before it returns. A day question
 * goes from the clock through bjNow to seconds, through GetDateTime back to a date, then to
 * FindInfo or the weekday. Until the list is loaded, IsWorkDay goes by the weekday alone.
 */
#include "ads/AreaAdMgr.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <regex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ads/MyHelper.h"
#include "core/engine/Engine.h"

namespace zf {

namespace {
// 1970-01-01 08:00:00 on the wall clock: Beijing's midnight of the Unix epoch.
constexpr std::int64_t kBeijingEpochTicks = 8 * 3600 * DateTime::kTicksPerSecond;

std::string twoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// A missing key keeps the default from SpecialDay; a key holding the wrong type makes value()
// throw.
SpecialDay readDay(const nlohmann::json& j) {
  SpecialDay d;
  d.holiday = j.value("holiday", d.holiday);
  d.name = j.value("name", d.name);
  d.wage = j.value("wage", d.wage);
  d.after = j.value("after", d.after);
  d.date = j.value("date", d.date);
  d.rest = j.value("rest", d.rest);
  return d;
}
}  // namespace

const std::vector<std::string>& AreaAdMgr::restrictedNames() {
  static const std::vector<std::string> names = {"北京市", "上海市", "广东省", "重庆市",
                                                 "江苏省", "南京市", "厦门市", "杭州市",
                                                 "西安市", "武汉市", "合肥市", "成都市"};
  return names;
}

AreaAdMgr& AreaAdMgr::Ins(World& world) {
  return *MyHelper::Create<AreaAdMgr>(world);
}

// --- region

void AreaAdMgr::RequestAdress() {
  if (!禁区判断)
    startRoutine(LookUpRegion(engine().project().setting("ipLookupAddress") + "/getIp"));
  // Set when the lookup starts, not when it succeeds, so a failed request is not repeated by this
  // gate.
  禁区判断 = true;
}

// The URL is taken by value so that the coroutine owns it; RequestAdress passes a temporary.
Routine AreaAdMgr::LookUpRegion(std::string url) {
  WebRequest request = WebRequest::get(std::move(url), engine().web());
  co_await request;
  // A failed request leaves 是禁区 as it was.
  if (!request.error().empty()) {
    Log::error("Failed to get city address: " + request.error());
    co_return;
  }
  const std::string& text = request.text();
  是禁区 = false;
  for (const std::string& name : restrictedNames()) {
    if (text.find(name) != std::string::npos) {
      是禁区 = true;
      break;
    }
  }
}

// --- calendar

const SpecialDay* SpecialDayList::FindInfo(const DateTime& date) const {
  // Month and day are padded to match the stored text: 5 May 2025 gives "2025-05-05".
  const std::string key =
      std::to_string(date.year()) + "-" + twoDigits(date.month()) + "-" + twoDigits(date.day());
  for (const SpecialDay& d : specialDays)
    if (d.date == key) return &d;
  // A non-null result points into specialDays, so it is valid only while that vector is unchanged.
  return nullptr;
}

const SpecialDay* SpecialDayList::FindInfo(std::int64_t timestemp, const WallClock& clock) const {
  return FindInfo(AreaAdMgr::GetDateTime(timestemp, clock));
}

void AreaAdMgr::RequestSpecialDay() {
  if (gotSpecialDayInfo) return;
  // Each day object with its trailing comma; the last one's match has none.
  static const std::regex day(R"(\{"holiday"[^}]*\},?)");
  std::string joined = R"({"specialDays":[)";
  for (auto it = std::sregex_iterator(holidayMsg.begin(), holidayMsg.end(), day);
       it != std::sregex_iterator(); ++it)
    joined += it->str();
  joined += "]}";
  // A parse or type error throws before the list and the flag are set, so a later call tries
  // again.
  const nlohmann::json parsed = nlohmann::json::parse(joined);
  SpecialDayList list;
  for (const auto& j : parsed.at("specialDays"))
    list.specialDays.push_back(readDay(j));
  specialDayList = std::move(list);
  gotSpecialDayInfo = true;
  // IsWorkDay reads specialDayList, so this must follow the assignment above.
  ELog("工作日获取成功,今天是工作日:" + std::string(IsWorkDay() ? "True" : "False"),
       static_cast<std::int64_t>(specialDayList->specialDays.size()));
}

void AreaAdMgr::CreateInstance() {
  RequestAdress();
  RequestSpecialDay();
}

std::int32_t AreaAdMgr::GetTimeStamp(const DateTime& dt) {
  // 08:00:02.5 on the first day gives 2.5 and rounds to 2; 08:00:03.5 gives 4. Earlier than 08:00
  // is negative.
  const double seconds =
      static_cast<double>(dt.ticks - kBeijingEpochTicks) / DateTime::kTicksPerSecond;
  // Ties go to the even neighbour (the default rounding mode); far dates saturate.
  const double rounded = std::nearbyint(seconds);
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  // Clamped while still a double, because casting an out-of-range value to an integer is
  // undefined.
  if (rounded <= lo) return lo;
  if (rounded >= hi) return hi;
  return static_cast<std::int32_t>(rounded);
}

std::int64_t AreaAdMgr::bjNow() const {
  return GetTimeStamp(engine().wallClock().localNow());
}

DateTime AreaAdMgr::GetDateTime(std::int64_t timeStamp, const WallClock& clock) {
  // On a UTC+8 device this reverses GetTimeStamp: 0 gives 08:00, which maps back to 0.
  return clock.local(0).addTicks(timeStamp * DateTime::kTicksPerSecond);
}

DateTime AreaAdMgr::GetDateTime(std::int64_t timeStamp) const {
  return GetDateTime(timeStamp, engine().wallClock());
}

DateTime AreaAdMgr::GetDateTime(const std::string& timeStamp) const {
  // The digits with seven zeros appended: a count of 100 ns ticks.
  const std::string ticksText = timeStamp + "0000000";
  std::int64_t ticks = 0;
  const auto [end, ec] =
      std::from_chars(ticksText.data(), ticksText.data() + ticksText.size(), ticks);
  // Empty text needs its own test, since the zeros alone would parse as 0. The end check refuses
  // "12a", and ec reports overflow. "1" becomes 10000000 ticks, one second.
  if (timeStamp.empty() || ec != std::errc{} || end != ticksText.data() + ticksText.size())
    throw std::invalid_argument("not a timestamp: \"" + timeStamp + "\"");
  return engine().wallClock().local(0).addTicks(ticks);
}

bool AreaAdMgr::IsWeekendIn(const DateTime& dateTime) {
  const int weekday = dateTime.dayOfWeek();
  return weekday == 0 || weekday == 6;
}

bool AreaAdMgr::IsWeekend() const {
  const std::int64_t now = bjNow();
  // Zero counts as no reading: not a weekend here, and a work day in IsWorkDay.
  if (now == 0) return false;
  return IsWeekendIn(GetDateTime(now));
}

bool AreaAdMgr::IsWorkDay() const {
  const std::int64_t now = bjNow();
  if (now == 0) return true;
  const SpecialDay* day = specialDayList ? specialDayList->FindInfo(GetDateTime(now)) : nullptr;
  // A listed day overrides the weekday, so a Saturday entry with holiday false is a work day.
  if (day) return !day->holiday;
  return !InFreeTime();
}

ZF_REGISTER(AreaAdMgr) {
  r.field("是禁区", &AreaAdMgr::是禁区)
      .field("禁区判断", &AreaAdMgr::禁区判断)
      .field("gotSpecialDayInfo", &AreaAdMgr::gotSpecialDayInfo)
      .property("IsWorkDay", &AreaAdMgr::IsWorkDay)
      .property("IsWeekend", &AreaAdMgr::IsWeekend)
      .property("InFreeTime", &AreaAdMgr::InFreeTime)
      .property("bjNow", &AreaAdMgr::bjNow)
      .method("RequestAdress", &AreaAdMgr::RequestAdress)
      .method("RequestSpecialDay", &AreaAdMgr::RequestSpecialDay)
      .method("CreateInstance", &AreaAdMgr::CreateInstance);
}

}  // namespace zf
