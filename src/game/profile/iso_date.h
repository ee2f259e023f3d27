#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/wall_clock.h"

namespace game {

/// The save record's dates: "2024-03-05T17:04:09.5+02:00" for a local moment (the fraction only when
/// there is one, the clock's UTC offset always), "0001-01-01T00:00:00" for no date.
struct IsoDate {
  static std::string Format(engine::DateTime localMoment);
  /// Reads a date; one with an offset (or "Z") is converted to local time, one without is taken as it is.
  /// Nothing for a text that is no date.
  static std::optional<engine::DateTime> Parse(std::string_view text);
};

}  // namespace game
