#pragma once
#include <map>
#include <string_view>
#include <utility>

#include "engine/core/math.h"
#include "engine/time/routine.h"
#include "game/core/currency_data.h"
#include "game/core/enums.h"
#include "game/core/skill_data.h"

namespace game {

/// The game's tuning numbers.
struct Constants {
  static constexpr std::string_view SAVE_PLAYER_KEY = "PlayerSaveKey";
  static constexpr unsigned int SECONDS_IN_HOUR = 3600;
  static constexpr int DOUBLED_ARTIFACTS_INCOME_DURATION_IN_MINUTES = 5;
  static constexpr int FREE_RUN_DISTANCE_TARGET = 50;
  /// The free run comes into its next look every this many metres.
  static constexpr int FREE_RUN_LOOK_METRES = 200;
  /// Real seconds of the sky's passage through a veil into the next look, half in and half out.
  static constexpr float LOOK_CROSSING_SECONDS = 1.2f;
  static constexpr int SHOW_AD_FACTOR = 3;
  static constexpr int SHOW_AD_FOR_FIRST_TIME_FACTOR = 10;
  static constexpr int MAX_LEVEL_ID = 10;
  static constexpr int END_PLATFORM_OFFSET = 1;
  static constexpr int SPARE_WATER_SEGMENTS_COUNT = 2;
  static constexpr int ADDITIONAL_COINS_COUNT = 50;
  static constexpr int ARTIFACTS_INITIAL_AMOUNT = 50;
  static constexpr int GEMS_INITIAL_AMOUNT = 5;
  static constexpr int MAX_CURRENCY_ANIMATION_AMOUNT = 1000000;
  static constexpr int CURRENCY_AMOUNT_PER_IMAGE = 10;
  static constexpr int EXTRA_ROPES_AMOUNT = 10;
  static constexpr int NORMAL_CRACKED_PLATFORMS_COUNT = 8;
  static constexpr int REDUCED_CRACKED_PLATFORMS_COUNT = 4;
  static constexpr int SKILLS_UPGRADE_BASE_COST = 150;
  static constexpr std::string_view RESOURCES_ICONS_FOLDER_NAME = "Icons";
  static constexpr std::string_view CURRENCY_ATLAS_NAME = "CurrencyAtlas";

  static constexpr engine::Vector3 FLIP_Y_VECTOR{1, -1, 1};
  static constexpr engine::Vector2 FULL_HD_RESOLUTION{1920, 1080};
  // Defined outside the class, so the initialiser of a global in another source file can't count
  // on it being set yet.
  static const engine::WaitForSeconds HALF_SECOND_INTERVAL;
  static constexpr engine::Color COLOR_WHITE{1, 1, 1, 1};
  // White with zero alpha rather than black, so blending to or from COLOR_WHITE changes only the
  // opacity.
  static constexpr engine::Color COLOR_TRANSPARENT{1, 1, 1, 0};
  static const engine::WaitForSecondsRealtime TUTORIAL_STEP_DELAY;
  static constexpr std::pair<int, int> POINTS_PER_SEGMENT_IN_INFINTE_LEVEL{5, 15};
  static const CurrencyData BOOSTS_ACTIVATION_COST;
  static const CurrencyData SKILL_COST;
  /// Skill tuning, listed in the order of SkillType.
  static const std::map<SkillType, SkillData>& SKILLS_DATA();
};

}  // namespace game
