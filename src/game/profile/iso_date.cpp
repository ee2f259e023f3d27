/*
 * Turns dates into the text of the save record and back. Format writes the clock's UTC offset
 * beside the local time, and Parse uses it to bring the moment to the offset of the clock that
 * reads it. Parse works from left to right and accepts a text only when nothing is left over at
 * its end.
 */
#include "game/profile/iso_date.h"

#include <cstdio>
#include <cstdlib>

namespace game {
namespace {

// Reads exactly `count` digits. The range is checked first, so a caller may pass a position past
// the end of the text.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  if (at + count > text.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::string IsoDate::Format(engine::DateTime localMoment) {
  auto p = localMoment.ToParts();
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
  std::string out = text;
  // The no-date value gets no offset, so Parse takes it as it stands and gives the same value
  // back.
  if (localMoment.IsMinValue()) return out;
  if (p.fractionTicks != 0) {
    // Padding to seven digits keeps the leading zeros: 500 ticks give "0000500", then "00005".
    std::snprintf(text, sizeof text, "%07lld", static_cast<long long>(p.fractionTicks));
    std::string fraction = text;
    while (fraction.back() == '0') fraction.pop_back();
    out += "." + fraction;
  }
  int offset = engine::WallClock::UtcOffsetMinutes();
  std::snprintf(text, sizeof text, "%c%02d:%02d", offset < 0 ? '-' : '+', std::abs(offset) / 60, std::abs(offset) % 60);
  return out + text;
}

std::optional<engine::DateTime> IsoDate::Parse(std::string_view text) {
  int year, month, day, hour, minute, second;
  if (!Digits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, month) || text[7] != '-' ||
      !Digits(text, 8, 2, day) || text[10] != 'T' || !Digits(text, 11, 2, hour) || text[13] != ':' ||
      !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second))
    return std::nullopt;
  std::size_t at = 19;
  std::int64_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    std::size_t digits = 0;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
      if (digits == 7) return std::nullopt;
      fraction = fraction * 10 + (text[at] - '0');
    }
    if (digits == 0) return std::nullopt;
    // Fewer than seven digits are scaled up to ticks: ".5" becomes 5000000.
    for (; digits < 7; ++digits) fraction *= 10;
  }
  engine::DateTime moment;
  if (!engine::DateTime::FromParts(year, month, day, hour, minute, second, fraction, moment)) return std::nullopt;
  if (at == text.size()) return moment;

  int offsetMinutes = 0;
  if (text[at] == 'Z') {
    ++at;
  } else if (text[at] == '+' || text[at] == '-') {
    int oh, om;
    if (!Digits(text, at + 1, 2, oh) || at + 3 >= text.size() || text[at + 3] != ':' || !Digits(text, at + 4, 2, om) ||
        oh > 14 || om > 59)
      return std::nullopt;
    offsetMinutes = (oh * 60 + om) * (text[at] == '-' ? -1 : 1);
    at += 6;
  } else {
    return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  // For a text with "+02:00" read where the clock is at +03:00, 180 - 120 = 60 minutes are added.
  double shift = double(engine::WallClock::UtcOffsetMinutes() - offsetMinutes) * 60.0;
  // A moment pushed below the calendar's first instant reads as no date rather than a made-up one.
  return moment.AddSeconds(shift);
}

}  // namespace game
