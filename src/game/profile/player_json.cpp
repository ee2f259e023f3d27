/*
 * Converts between a Player, its PlayerJSON record and the JSON text. Saving copies the profile
 * into a record, which ToJson writes out. Loading takes two steps: FromJson refuses the text as a
 * whole or reads it member by member, and Repair then fills gaps and brings values into the game's
 * bounds. A single bad member does not stop a load that has other readable ones: it gets a
 * fallback value or is skipped, and `notes` usually says so. Repair belongs before a Player is
 * built from the record, since Player's constructor copies the values unchecked.
 */
#include "game/profile/player_json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/bounded_input.h"
#include "game/core/constants.h"
#include "game/profile/iso_date.h"
#include "game/profile/player.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

Json DateJson(engine::DateTime d) { return IsoDate::Format(d); }

// Reads an integer member; null and missing leave the zero value silently.
void ReadInt(const Json& object, const char* name, int& out, std::vector<std::string>& notes, long long low = INT32_MIN,
             long long high = INT32_MAX) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return;
  double value = 0;
  if (it->is_number_integer()) {
    if (it->is_number_unsigned()) {
      // Unsigned values are read as such, so a number above the signed 64-bit range stays large
      // and positive for the clamp below instead of turning negative.
      value = static_cast<double>(it->get<std::uint64_t>());
    } else {
      value = static_cast<double>(it->get<std::int64_t>());
    }
  } else if (it->is_number_float()) {
    value = it->get<double>();
    if (!std::isfinite(value)) value = 0;
    // A double that still has a fraction is smaller than 2^53, so the cast to long long in the
    // note can hold it. 2.7 is noted and becomes 2, -2.7 becomes -2.
    if (value != std::trunc(value))
      notes.push_back(std::string(name) + " " + it->dump() + " is not whole: cut to " +
                      std::to_string(static_cast<long long>(std::trunc(value))));
    value = std::trunc(value);
  } else {
    notes.push_back(std::string(name) + " is not a number (" + it->dump() + "): read as 0");
    return;
  }
  // Clamping happens in double, which holds both 32-bit limits exactly, so the later cast to int
  // cannot overflow: 3000000000 becomes 2147483647.
  double clamped = std::clamp(value, double(low), double(high));
  if (clamped != value)
    notes.push_back(std::string(name) + " " + it->dump() + " is out of range: read as " +
                    std::to_string(static_cast<long long>(clamped)));
  out = static_cast<int>(clamped);
}

void ReadBool(const Json& object, const char* name, bool& out, std::vector<std::string>& notes) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return;
  if (!it->is_boolean()) {
    notes.push_back(std::string(name) + " is not true or false (" + it->dump() + "): read as false");
    return;
  }
  out = it->get<bool>();
}

void ReadDate(const Json& object, const char* name, engine::DateTime& out, std::vector<std::string>& notes) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return;
  std::optional<engine::DateTime> date;
  // A value that is not a string leaves `date` empty and so shares the note with a string that
  // does not parse.
  if (it->is_string()) date = IsoDate::Parse(it->get<std::string>());
  if (!date) {
    notes.push_back(std::string(name) + " is not a date (" + it->dump() + "): read as no date");
    return;
  }
  out = *date;
}

template <class E>
E ReadEnum(const Json& value, const std::string& what, std::vector<std::string>& notes) {
  int raw = 0;
  // ReadInt looks members up by name, so the bare value is wrapped in an object under `what`. That
  // name then appears in ReadInt's notes, such as "level 3".
  Json holder = Json::object({{what, value}});
  ReadInt(holder, what.c_str(), raw, notes);
  // Takes the enum's values to run from 0 without gaps, so the last one is the count less one.
  // With three values, a raw 7 is read as 2 and a raw -1 as 0.
  int last = static_cast<int>(Enums::GetEnumValues<E>().size()) - 1;
  int clamped = std::clamp(raw, 0, last);
  if (clamped != raw)
    notes.push_back(what + " " + std::to_string(raw) + " is no " + std::string(Enums::Names<E>::typeName) +
                    ": read as " + Enums::GetEnumName(static_cast<E>(clamped)));
  return static_cast<E>(clamped);
}

// Accepts a skill by its name or by its number written in digits.
std::optional<SkillType> SkillFromName(const std::string& name) {
  SkillType type{};
  if (Enums::TryParse(name, type)) return type;
  // At most nine digits get through, and 999999999 fits an int, so std::stoi cannot throw here.
  if (!name.empty() && name.size() < 10 &&
      std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int value = std::stoi(name);
    if (Enums::IsDefined<SkillType>(value)) return static_cast<SkillType>(value);
  }
  return std::nullopt;
}

std::optional<int> LevelIdFromName(const std::string& name) {
  // For an empty name, name[0] is the terminating zero character, which is no minus sign; the size
  // check below then rejects the name.
  std::size_t at = name[0] == '-' ? 1 : 0;
  if (name.size() <= at || name.size() > 10 ||
      !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at), name.end(),
                   [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // At most ten characters fit a long long with room to spare. The range check is still needed, as
  // "9999999999" is beyond an int.
  long long value = std::stoll(name);
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Whether at least one member of the record is there with a value of its own type.
bool HoldsAnyMember(const Json& object) {
  static const char* const NUMBERS[] = {"lives",
                                        "gemsAmount",
                                        "artifactsAmount",
                                        "distanceRecord",
                                        "totalNumberOfGames",
                                        "currentTutorialStep",
                                        "currentTargetDistance"};
  static const char* const DATES[] = {"nextLifeRegenerationDate", "quitDate", "doubleArtifactsIncomeEndDate"};
  // `fits` runs only on a member that was found, so the tests below need no check for a missing
  // one.
  auto has = [&](const char* name, auto&& fits) {
    auto it = object.find(name);
    return it != object.end() && fits(*it);
  };
  for (const char* name : NUMBERS)
    if (has(name, [](const Json& v) { return v.is_number(); })) return true;
  // A date string counts only if it parses; any other text in its place is no sign of a real
  // record.
  for (const char* name : DATES)
    if (has(name, [](const Json& v) { return v.is_string() && IsoDate::Parse(v.get<std::string>()); })) return true;
  // An empty object is enough for levelsDictionary or skills, because Repair can fill in what it
  // lacks.
  return has("isAdShownForFirstTime", [](const Json& v) { return v.is_boolean(); }) ||
         has("levelsDictionary", [](const Json& v) { return v.is_object(); }) ||
         has("skills", [](const Json& v) { return v.is_object(); });
}

}  // namespace

// Takes a snapshot through the player's getters. Levels and skills are both set here, even when
// empty, so ToJson writes both for a record made from a player.
PlayerJSON::PlayerJSON(const Player& player)
    : lives(player.Lives()),
      gemsAmount(player.Gems().GetCurrencyAmount()),
      artifactsAmount(player.Artifacts().GetCurrencyAmount()),
      levelsDictionary(player.LevelsDictionary()),
      distanceRecord(player.DistanceRecord()),
      totalNumberOfGames(player.TotalNumberOfGames()),
      currentTutorialStep(player.CurrentTutorialStep()),
      currentTargetDistance(player.GetCurrentTargetDistance()),
      isAdShownForFirstTime(player.IsAdShownForFirstTime()),
      nextLifeRegenerationDate(player.NextLifeRegenerationDate()),
      quitDate(player.QuitDate()),
      skills(OrderedMap<SkillType, SkillPair>()),
      doubleArtifactsIncomeEndDate(player.DoubleArtifactsIncomeEndDate()) {
  // The initialiser list has put an empty map into `skills`, which makes the -> valid. Only the
  // level and the on/off state are kept.
  for (const auto& [type, skill] : player.Skills()) skills->Set(type, {skill->Level, skill->IsActive()});
}

// Members come out in the order they are assigned, since Json is the ordered variant. Level states
// and the tutorial step are written as numbers, skills under their names, which matches what
// FromJson reads.
std::string PlayerJSON::ToJson() const {
  Json j = Json::object();
  j["lives"] = lives;
  j["gemsAmount"] = gemsAmount;
  j["artifactsAmount"] = artifactsAmount;
  if (levelsDictionary) {
    Json levels = Json::object();
    // JSON member names are strings, so level 3 is stored under "3"; LevelIdFromName turns it
    // back.
    for (const auto& [id, state] : *levelsDictionary) levels[std::to_string(id)] = static_cast<int>(state);
    j["levelsDictionary"] = std::move(levels);
  }
  j["distanceRecord"] = distanceRecord;
  j["totalNumberOfGames"] = totalNumberOfGames;
  j["currentTutorialStep"] = static_cast<int>(currentTutorialStep);
  j["currentTargetDistance"] = currentTargetDistance;
  j["isAdShownForFirstTime"] = isAdShownForFirstTime;
  j["nextLifeRegenerationDate"] = DateJson(nextLifeRegenerationDate);
  j["quitDate"] = DateJson(quitDate);
  if (skills) {
    Json map = Json::object();
    for (const auto& [type, pair] : *skills) {
      Json item = Json::object();
      item["Item1"] = pair.first;
      item["Item2"] = pair.second;
      map[Enums::GetEnumName(type)] = std::move(item);
    }
    j["skills"] = std::move(map);
  }
  j["doubleArtifactsIncomeEndDate"] = DateJson(doubleArtifactsIncomeEndDate);
  return j.dump();
}

PlayerJSONRead PlayerJSON::FromJson(std::string_view text) {
  PlayerJSONRead result;
  // The size and the other bounds are checked before parsing, so a text that fails them does not
  // reach the parser.
  if (std::string problem = engine::BoundedInput::JsonProblem(text, MAX_TEXT_BYTES); !problem.empty()) {
    result.error = "the text " + problem;
    return result;
  }
  // The last argument turns exceptions off: bad JSON gives a discarded value, which the next check
  // picks up.
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    result.error = "the text is not JSON";
    return result;
  }
  if (!j.is_object()) {
    result.error = "the text is not a JSON object";
    return result;
  }
  // Nothing of the record readable means zeros wholesale, and the next saves would rotate a sound
  // backup away: such a text is no record, as much as one that is not JSON.
  if (!HoldsAnyMember(j)) {
    result.error = "no member of the record holds a value of its type (each is missing, null or of another type)";
    return result;
  }
  auto& notes = result.notes;
  PlayerJSON r;
  ReadInt(j, "lives", r.lives, notes);
  ReadInt(j, "gemsAmount", r.gemsAmount, notes);
  ReadInt(j, "artifactsAmount", r.artifactsAmount, notes);
  if (auto it = j.find("levelsDictionary"); it != j.end() && !it->is_null()) {
    if (!it->is_object()) {
      notes.push_back("levelsDictionary is not an object: read as missing");
    } else {
      // An object that is there but empty still gives a dictionary, which keeps it apart from a
      // missing one; Repair has a note of its own for the latter.
      r.levelsDictionary.emplace();
      for (auto& [name, value] : it->items()) {
        auto id = LevelIdFromName(name);
        if (!id) {
          notes.push_back("levelsDictionary member \"" + name + "\" is no level id: skipped");
          continue;
        }
        // A null level is left out without a note, and Repair later adds it as a missing level.
        if (value.is_null()) continue;
        r.levelsDictionary->Set(*id, ReadEnum<LevelState>(value, "level " + name, notes));
      }
    }
  }
  ReadInt(j, "distanceRecord", r.distanceRecord, notes);
  ReadInt(j, "totalNumberOfGames", r.totalNumberOfGames, notes);
  // Null is filtered out here because ReadEnum would turn it into value 0, while a missing step
  // must keep the record's default.
  if (auto it = j.find("currentTutorialStep"); it != j.end() && !it->is_null())
    r.currentTutorialStep = ReadEnum<TutorialStep>(*it, "currentTutorialStep", notes);
  ReadInt(j, "currentTargetDistance", r.currentTargetDistance, notes);
  ReadBool(j, "isAdShownForFirstTime", r.isAdShownForFirstTime, notes);
  ReadDate(j, "nextLifeRegenerationDate", r.nextLifeRegenerationDate, notes);
  ReadDate(j, "quitDate", r.quitDate, notes);
  if (auto it = j.find("skills"); it != j.end() && !it->is_null()) {
    if (!it->is_object()) {
      notes.push_back("skills is not an object: read as missing");
    } else {
      r.skills.emplace();
      for (auto& [name, value] : it->items()) {
        auto type = SkillFromName(name);
        if (!type) {
          notes.push_back("skills member \"" + name + "\" is no skill: skipped");
          continue;
        }
        // One skill can appear twice, once by name and once by number. The first one read is kept.
        if (r.skills->Contains(*type)) {
          notes.push_back("skills member \"" + name + "\" repeats " + Enums::GetEnumName(*type) + ": skipped");
          continue;
        }
        // A null skill keeps this pair without a note, and so does each part that is missing from
        // an object.
        SkillPair pair{0, false};
        if (value.is_object()) {
          ReadInt(value, "Item1", pair.first, notes);
          ReadBool(value, "Item2", pair.second, notes);
        } else if (!value.is_null()) {
          notes.push_back("skill " + name + " is not an object: read as level 0, off");
        }
        r.skills->Set(*type, pair);
      }
    }
  }
  ReadDate(j, "doubleArtifactsIncomeEndDate", r.doubleArtifactsIncomeEndDate, notes);
  result.record = std::move(r);
  return result;
}

// Changes the record in place and adds a note for each change. The order matters in two places:
// the levels are filled in from 1 upward, and quitDate is put right before the two later dates are
// measured from it.
void PlayerJSON::Repair(std::vector<std::string>& notes) {
  auto atLeastZero = [&](int& value, const char* name) {
    if (value >= 0) return;
    notes.push_back(std::string(name) + " " + std::to_string(value) + " is negative: set to 0");
    value = 0;
  };
  atLeastZero(lives, "lives");
  atLeastZero(gemsAmount, "gemsAmount");
  atLeastZero(artifactsAmount, "artifactsAmount");
  atLeastZero(distanceRecord, "distanceRecord");
  atLeastZero(totalNumberOfGames, "totalNumberOfGames");
  atLeastZero(currentTargetDistance, "currentTargetDistance");

  // Without its levels the campaign could not be played: each missing level is laid where it belongs,
  // open when it is the first or follows a completed one.
  if (!levelsDictionary) {
    notes.push_back("levelsDictionary is missing: levels start as for a new player");
    levelsDictionary.emplace();
  }
  for (int id = 1; id <= Constants::MAX_LEVEL_ID; ++id) {
    if (levelsDictionary->Contains(id)) continue;
    // The previous level may be one added in the round before. With only level 1 there and
    // completed, level 2 is added as Unlocked and level 3 as Locked, because level 2 is not
    // completed.
    const LevelState* previous = levelsDictionary->Find(id - 1);
    LevelState state =
        id == 1 || (previous && *previous == LevelState::Completed) ? LevelState::Unlocked : LevelState::Locked;
    // The dictionary is rebuilt so that the new level lands before the first higher id: with 1 and
    // 3 there, 2 goes between them. `state` is already worked out, so `previous` is not used after
    // the old dictionary is replaced.
    OrderedMap<int, LevelState> levels;
    bool placed = false;
    for (const auto& [key, value] : *levelsDictionary) {
      if (!placed && key > id) {
        levels.Set(id, state);
        placed = true;
      }
      levels.Set(key, value);
    }
    // No higher id was found, so the level goes at the end.
    if (!placed) levels.Set(id, state);
    levelsDictionary = std::move(levels);
    notes.push_back("level " + std::to_string(id) + " is missing: added as " + Enums::GetEnumName(state));
  }
  // The first level is always open: locked, no card of the campaign could ever be played.
  if (LevelState* first = levelsDictionary->Find(1); first && *first == LevelState::Locked) {
    notes.push_back("level 1 is locked: opened");
    *first = LevelState::Unlocked;
  }

  if (!skills) {
    notes.push_back("skills is missing: every skill starts at level 0, on");
    skills.emplace();
  }
  for (auto& [type, pair] : *skills) {
    // The table must have an entry for the skill, since at() throws for a missing key.
    int max = Constants::SKILLS_DATA().at(type).maxUpgradeLevel;
    int level = std::clamp(pair.first, 0, max);
    if (level != pair.first)
      notes.push_back("skill " + Enums::GetEnumName(type) + " level " + std::to_string(pair.first) +
                      " is out of range: set to " + std::to_string(level));
    pair.first = level;
  }
  // Skills added here are on, while one that FromJson could not read as an object stays off,
  // because it is already in the map.
  for (SkillType type : Enums::GetEnumValues<SkillType>()) {
    if (skills->Contains(type)) continue;
    skills->Set(type, {0, true});
    notes.push_back("skill " + Enums::GetEnumName(type) + " is missing: added at level 0, on");
  }

  // A save is never made later than now; a record dated further ahead than two clocks may differ
  // (from another machine, or hand-made) would carry its moments along into the future.
  const engine::DateTime now = engine::WallClock::Now();
  const engine::DateTime newest = now.AddSeconds(CLOCK_SLACK_SECONDS);
  if (quitDate > newest) {
    notes.push_back("quitDate " + IsoDate::Format(quitDate) + " lies more than " +
                    std::to_string(static_cast<int>(CLOCK_SLACK_SECONDS)) + " s after the clock here (" +
                    IsoDate::Format(now) + "): set to that");
    quitDate = now;
  }
  // The game sets these moments at most one period ahead and saves at once, so they never lie further
  // after the save than that; one further ahead (the year 9999, say) would hold the lives clock or the
  // doubled income for ever.
  engine::DateTime saved = quitDate.IsMinValue() ? now : quitDate;
  const SkillData& regeneration = Constants::SKILLS_DATA().at(SkillType::LivesRegenerationTime);
  // The formula is linear in the level, so its largest value lies at level 0 or at the top level,
  // whichever way the factor points. A base of 1800, 5 levels and a factor of -120 give max(1800,
  // 1200) = 1800.
  double longestWait = std::max(
      regeneration.baseValue, regeneration.baseValue + regeneration.maxUpgradeLevel * regeneration.upgradeFactorValue);
  auto notLaterThan = [&](engine::DateTime& moment, const char* name, double seconds) {
    engine::DateTime latest = saved.AddSeconds(seconds);
    // An unset date is the earliest there is, so it passes here and stays unset.
    if (moment <= latest) return;
    notes.push_back(std::string(name) + " " + IsoDate::Format(moment) + " lies more than " +
                    std::to_string(static_cast<int>(seconds)) + " s after the save: set to " + IsoDate::Format(latest));
    moment = latest;
  };
  // The longest wait over all levels is used and not that of the skill's present level, so a date
  // set under a slower regeneration is not cut short.
  notLaterThan(nextLifeRegenerationDate, "nextLifeRegenerationDate", longestWait);
  notLaterThan(doubleArtifactsIncomeEndDate, "doubleArtifactsIncomeEndDate",
               Constants::DOUBLED_ARTIFACTS_INCOME_DURATION_IN_MINUTES * 60.0);
}

}  // namespace game
