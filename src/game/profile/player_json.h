#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/time/wall_clock.h"
#include "game/core/enums.h"
#include "game/core/ordered_map.h"

namespace game {

class Player;
struct PlayerJSONRead;

/// The save record: what the profile keeps between runs, and its JSON text.
struct PlayerJSON {
  using SkillPair = std::pair<int, bool>;  ///< level, active ("Item1", "Item2")

  int lives = 0;
  int gemsAmount = 0;
  int artifactsAmount = 0;
  std::optional<OrderedMap<int, LevelState>> levelsDictionary;
  int distanceRecord = 0;
  int totalNumberOfGames = 0;
  TutorialStep currentTutorialStep = TutorialStep::Step1ShowTutorial;
  int currentTargetDistance = 0;
  bool isAdShownForFirstTime = false;
  engine::DateTime nextLifeRegenerationDate;
  engine::DateTime quitDate;
  std::optional<OrderedMap<SkillType, SkillPair>> skills;
  engine::DateTime doubleArtifactsIncomeEndDate;

  /// Largest record text read; the game's own are a few hundred bytes.
  static constexpr std::size_t MAX_TEXT_BYTES = std::size_t(1) << 20;
  /// How far a record's save may lie after this machine's clock: two clocks seldom differ by more.
  static constexpr double CLOCK_SLACK_SECONDS = 600;

  PlayerJSON() = default;
  /// A copy of the profile's saved fields.
  explicit PlayerJSON(const Player& player);

  /// The record's text: members in order, no whitespace, absent maps left out.
  std::string ToJson() const;

  /// Reads a record: members in any order, unknown ones skipped, missing or null ones at their zero value,
  /// skill names in any letter case or as numbers. Values of the wrong type or out of range are brought to
  /// the nearest valid one, each with a note. A text over MAX_TEXT_BYTES or nested deeper than the
  /// shared JSON limit is not read at all, and one of which no member holds a value of its type (so
  /// the whole record would be zeros) is no record.
  static PlayerJSONRead FromJson(std::string_view text);

  /// Makes a read record usable by the game: missing skills and levels are added, negative amounts
  /// raised to 0, skill levels brought inside their range, a save dated more than CLOCK_SLACK_SECONDS
  /// after this machine's clock brought back to now, a next life or doubled income due later than the
  /// game ever sets it after the save brought back to that. Adds a note for each change.
  void Repair(std::vector<std::string>& notes);

  bool operator==(const PlayerJSON&) const = default;
};

/// What reading a record's text gave.
struct PlayerJSONRead {
  std::optional<PlayerJSON> record;  ///< nothing when the text is not a record
  std::string error;                 ///< why it is not
  std::vector<std::string> notes;    ///< each value read other than as written, and why
};

}  // namespace game
