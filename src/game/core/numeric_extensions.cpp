/*
 * Turns second counts and whole numbers into fixed-layout text; the automatic time format only
 * picks between the two time formatters by length.
 */
#include "game/core/numeric_extensions.h"

#include <cmath>
#include <cstdio>

#include "game/core/constants.h"

namespace game {

std::string NumericExtensions::ConvertToTimeStringAuto(unsigned int seconds) {
  // 3599 gives "59:59" and 3600 gives "01:00:00".
  return seconds < Constants::SECONDS_IN_HOUR ? ConvertToTimeStringMSFormat(seconds)
                                              : ConvertToTimeStringHMSFormat(seconds);
}

std::string NumericExtensions::ConvertToTimeStringMSFormat(unsigned int seconds) {
  // Minutes are worked out in single precision, as the game always has.
  auto minutes = static_cast<unsigned int>(std::floor(static_cast<float>(seconds) / 60.0f));
  unsigned int rest = seconds - 60 * minutes;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02u:%02u", minutes, rest);
  return buffer;
}

std::string NumericExtensions::ConvertToTimeStringHMSFormat(unsigned int seconds) {
  unsigned int hours = seconds / 3600;
  unsigned int minutes = (seconds - 3600 * hours) / 60;
  // 3725 seconds splits into 1 hour, 2 minutes and 5 seconds, shown as "01:02:05"; hours past 99
  // simply take more digits.
  unsigned int rest = seconds - 3600 * hours - 60 * minutes;
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u", hours, minutes, rest);
  return buffer;
}

std::string NumericExtensions::ConvertToThousandsFormat(std::int64_t number) {
  bool negative = number < 0;
  // Work on the magnitude as unsigned so the smallest 64-bit value is safe too.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A space goes in when the count of digits left is a multiple of three: 1234567 gets one at i
    // = 1 and i = 4. The i > 0 test keeps 123456 from starting with a space.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

}  // namespace game
