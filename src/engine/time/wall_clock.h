#pragma once
#include <compare>
#include <cstdint>

namespace engine {

/// A wall-clock moment in 100 ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian).
/// Zero, the earliest moment, stands for "no date".
struct DateTime {
  static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
  static constexpr std::int64_t TICKS_PER_DAY = TICKS_PER_SECOND * 86'400;
  /// Ticks of 10000-01-01: the first moment past the last representable one.
  static constexpr std::int64_t END_TICKS = 3'652'059 * TICKS_PER_DAY;

  std::int64_t ticks = 0;

  static constexpr DateTime MinValue() { return {}; }
  constexpr bool IsMinValue() const { return ticks == 0; }

  /// The moment of a calendar date and time; false (and `out` untouched) for a date that does not exist.
  static bool FromParts(int year, int month, int day, int hour, int minute, int second, std::int64_t fractionTicks,
                        DateTime& out);
  struct Parts {
    int year, month, day, hour, minute, second;
    std::int64_t fractionTicks;  ///< below one second, in ticks
  };
  Parts ToParts() const;

  /// This moment moved by `seconds`, kept inside the representable range.
  DateTime AddSeconds(double seconds) const;
  /// Seconds from `earlier` to this moment (negative when this one is earlier).
  double SecondsSince(DateTime earlier) const { return double(ticks - earlier.ticks) / double(TICKS_PER_SECOND); }

  constexpr auto operator<=>(const DateTime&) const = default;
};

/// The device's local wall clock and its offset from UTC. Tests set it to a fixed moment and offset
/// so dates, regeneration and timed income are checked without waiting. Safe from any thread.
class WallClock {
 public:
  /// Local time now.
  static DateTime Now();
  /// The local offset from UTC now, in minutes (east positive).
  static int UtcOffsetMinutes();

  /// Stops the clock at `localNow` with the given offset; it moves only by Advance or Set.
  static void Set(DateTime localNow, int utcOffsetMinutes);
  /// Moves a set clock forward (or back, with a negative amount).
  static void Advance(double seconds);
  /// Goes back to the device's own clock.
  static void UseSystem();
};

}  // namespace engine
