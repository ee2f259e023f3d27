#pragma once
#include "engine/core/math.h"

// The plain colours the drawing tests paint and look for.
namespace engine::testing_ui {

inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kWhite{1, 1, 1, 1};

}  // namespace engine::testing_ui
