#pragma once
#include <cstdint>
#include <string>

namespace game {

/// Time and number formats shown to the player.
struct NumericExtensions {
  /// "mm:ss" below an hour, "hh:mm:ss" from an hour on.
  static std::string ConvertToTimeStringAuto(unsigned int seconds);
  /// Minutes and seconds, each at least two digits; minutes are not capped at 59.
  static std::string ConvertToTimeStringMSFormat(unsigned int seconds);
  static std::string ConvertToTimeStringHMSFormat(unsigned int seconds);
  /// Digit groups of three separated by one space: 1234567 gives "1 234 567".
  static std::string ConvertToThousandsFormat(std::int64_t number);
};

}  // namespace game
