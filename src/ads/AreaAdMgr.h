#pragma once
// The ad gate. Region: one web request per gate asks an IP-lookup endpoint where the player is;
// an answer naming one of twelve restricted cities or provinces sets 是禁区, which stops the
// quick-game back end's periodic ads when it schedules them. Calendar: a Beijing-time clock over
// the device's wall clock and a built-in list of special days (holidays and make-up work days)
// answer weekend and work-day questions; no ad decision uses them.
//
// Reached through Ins (find-or-create); the object survives scene loads, so a launch looks the
// region up at most once. The clock answers read the engine's wall clock, so they are asked of
// the gate; the pure calendar arithmetic is class-wide.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/Engine.h"
#include "core/object/Reflection.h"

namespace zf {

struct SpecialDay {
  bool holiday = false;  // a day off; false for a make-up work day
  std::string name;
  int wage = 0;
  bool after = false;  // a make-up work day after its holiday
  std::string date;    // "2025-01-01"
  int rest = 0;
};

struct SpecialDayList {
  std::vector<SpecialDay> specialDays;

  // The first entry for the date ("2025-05-05"), or null. A timestamp is first turned into the
  // device's local date (AreaAdMgr::GetDateTime).
  const SpecialDay* FindInfo(const DateTime& date) const;
  const SpecialDay* FindInfo(std::int64_t timestemp, const WallClock& clock) const;
};

// The IP-lookup answer's shape; the lookup only searches its raw text.
struct AddressData {
  std::string country;
  std::string province;
  std::string city;
  std::string ip;
  int server_time = 0;
};
struct AddressResponseBody {
  int code = 0;
  AddressData data;
};

enum class BlackADType { TimeStemp = 1, freeTime = 2, Area = 4, WorkDay = 8 };

class AreaAdMgr : public Behaviour {
  ZF_COMPONENT(AreaAdMgr, Behaviour)
 public:
  bool 是禁区 = false;    // restricted region; set only by the lookup
  bool 禁区判断 = false;  // the lookup has been started
  bool gotSpecialDayInfo = false;

  static inline bool useRealTime = true;
  static inline std::int64_t cancelRestrictionTime = 863913600;  // 9999 days
  static inline std::optional<SpecialDayList> specialDayList;
  static const std::string holidayMsg;
  // Searched in this order, as plain substrings of the answer.
  static const std::vector<std::string>& restrictedNames();

  static AreaAdMgr& Ins(World& world);

  // Starts the lookup unless this gate started it before.
  void RequestAdress();
  // Parses the built-in calendar once.
  void RequestSpecialDay();
  void CreateInstance();

  // Seconds from 1970-01-01 08:00 to `dt`, both wall-clock values, rounded half to even.
  static std::int32_t GetTimeStamp(const DateTime& dt);
  // Beijing time now, in seconds: the Unix time on a device running at UTC+8.
  std::int64_t bjNow() const;
  // 1970-01-01 00:00 UTC in the device's local time, plus the seconds.
  DateTime GetDateTime(std::int64_t timeStamp) const;
  // The same for decimal digits; throws std::invalid_argument for any other text.
  DateTime GetDateTime(const std::string& timeStamp) const;
  static DateTime GetDateTime(std::int64_t timeStamp, const WallClock& clock);

  static bool IsWeekendIn(const DateTime& dateTime);
  bool IsWeekendIn(std::int64_t timeStemp) const { return IsWeekendIn(GetDateTime(timeStemp)); }
  static bool IsFreeTime(const DateTime&) { return false; }
  static bool IsFreeTime(std::int64_t) { return false; }
  bool IsWeekend() const;
  bool InFreeTime() const { return IsWeekend(); }
  bool IsWorkDay() const;

  // The gate's diagnostic hook: it writes nothing.
  static void ELog(std::string_view content, std::int64_t obj) {
    (void)content;
    (void)obj;
  }

 private:
  Routine LookUpRegion(std::string url);
};

}  // namespace zf
