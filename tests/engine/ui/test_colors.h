#pragma once
#include "engine/core/math.h"

// The plain colours the drawing tests paint and look for.
namespace engine::testing_ui {

inline constexpr Color BLACK{0, 0, 0, 1};
inline constexpr Color RED{1, 0, 0, 1};
inline constexpr Color GREEN{0, 1, 0, 1};
inline constexpr Color WHITE{1, 1, 1, 1};

}  // namespace engine::testing_ui
