/*
 * Converts calendar dates to 100 ns tick counts and back, and serves a local clock that can be
 * stopped at a chosen moment. FromParts and ToParts split ticks into whole days and a rest, and
 * leave the calendar work to two day-count helpers that undo each other. The clock methods share
 * one mutex-guarded state: after Set, Now and UtcOffsetMinutes answer from it, and until then or
 * after UseSystem they ask the system.
 */
#include "engine/time/wall_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

// Days from 0001-01-01 to the given civil date (after H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day falls at the very end and shifts no other month.
  // For 0001-01-01, y becomes 0, doy and doe are 306, and the result is 306 - 719468 + 719162 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719162 days separate 0001-01-01 from 1970-01-01; days_from_civil counts from 1970.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  std::int64_t z = days - 719162 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days already passed before dividing by 365, so the last day of a leap year
  // stays in its own year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

constexpr std::int64_t UNIX_EPOCH_TICKS = 719162LL * DateTime::TICKS_PER_DAY;

struct ClockState {
  std::mutex lock;
  bool set = false;
  DateTime now;
  int offsetMinutes = 0;
};
ClockState& State() {
  static ClockState state;
  return state;
}

int SystemOffsetMinutes(std::time_t at) {
  std::tm local{};
  localtime_r(&at, &local);
  // tm_gmtoff is in seconds east of UTC and includes daylight saving, so the result depends on the
  // moment `at`.
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

bool DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, std::int64_t fractionTicks,
                         DateTime& out) {
  // The month is checked before the day because DaysInMonth indexes its table with it.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 ||
      fractionTicks >= TICKS_PER_SECOND)
    return false;
  std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  out.ticks = days * TICKS_PER_DAY + (hour * 3600LL + minute * 60LL + second) * TICKS_PER_SECOND + fractionTicks;
  return true;
}

DateTime::Parts DateTime::ToParts() const {
  Parts p{};
  std::int64_t days = ticks / TICKS_PER_DAY;
  std::int64_t rest = ticks % TICKS_PER_DAY;
  CivilFromDays(days, p.year, p.month, p.day);
  std::int64_t seconds = rest / TICKS_PER_SECOND;
  p.fractionTicks = rest % TICKS_PER_SECOND;
  p.hour = static_cast<int>(seconds / 3600);
  p.minute = static_cast<int>(seconds / 60 % 60);
  p.second = static_cast<int>(seconds % 60);
  return p;
}

DateTime DateTime::AddSeconds(double seconds) const {
  // The shift is rounded to whole ticks on its own: a double cannot hold today's tick count exactly.
  double shift = std::clamp(seconds * double(TICKS_PER_SECOND), -double(END_TICKS), double(END_TICKS));
  // With the shift clamped first, llround stays in range and the sum fits 64 bits: twice END_TICKS
  // is about 6.3e18. A move below zero ends at 0, which reads as "no date".
  std::int64_t moved = ticks + static_cast<std::int64_t>(std::llround(shift));
  return {std::clamp<std::int64_t>(moved, 0, END_TICKS - 1)};
}

DateTime WallClock::Now() {
  auto& s = State();
  {
    std::lock_guard guard(s.lock);
    if (s.set) return s.now;
  }
  auto now = std::chrono::system_clock::now();
  auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(now.time_since_epoch())
          .count();
  // The offset is taken for the same instant as `now`, so both fall on the same side of a daylight
  // saving change.
  std::int64_t offsetTicks =
      std::int64_t(SystemOffsetMinutes(std::chrono::system_clock::to_time_t(now))) * 60 * DateTime::TICKS_PER_SECOND;
  return {UNIX_EPOCH_TICKS + sinceEpoch + offsetTicks};
}

int WallClock::UtcOffsetMinutes() {
  auto& s = State();
  {
    std::lock_guard guard(s.lock);
    if (s.set) return s.offsetMinutes;
  }
  return SystemOffsetMinutes(std::time(nullptr));
}

void WallClock::Set(DateTime localNow, int utcOffsetMinutes) {
  auto& s = State();
  std::lock_guard guard(s.lock);
  s.set = true;
  s.now = localNow;
  s.offsetMinutes = utcOffsetMinutes;
}

void WallClock::Advance(double seconds) {
  auto& s = State();
  std::lock_guard guard(s.lock);
  // Does nothing while the system clock is in use.
  if (s.set) s.now = s.now.AddSeconds(seconds);
}

void WallClock::UseSystem() {
  auto& s = State();
  std::lock_guard guard(s.lock);
  s.set = false;
}

}  // namespace engine
