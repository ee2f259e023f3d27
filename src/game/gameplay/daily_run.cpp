/*
 * Numbers a local date as YYYYMMDD, derives the run's seed from that number and keeps one day's
 * best distance in a small JSON file. Today and Offer load the file on first use, and from then on
 * the pair `_day` and `_best` in memory decides. Offer replaces both together and hands the new
 * text to a writer that is created with the first best kept.
 */
#include "game/gameplay/daily_run.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "engine/store/data_folder.h"
#include "engine/store/file_writer.h"
#include "game/core/game_texts.h"
#include "game/core/numeric_extensions.h"

namespace game {
namespace {
using json = nlohmann::json;

// Far larger than any file of ours: not read at all.
constexpr std::uintmax_t MAX_FILE_BYTES = 4096;

// The range check comes first so that the casts to int cannot overflow; FromParts then judges the
// calendar. 20240315 splits into 2024, 3 and 15.
bool IsDay(long long day) {
  engine::DateTime unused;
  return day > 0 && day <= 99991231 &&
         engine::DateTime::FromParts(static_cast<int>(day / 10000), static_cast<int>(day / 100 % 100),
                                     static_cast<int>(day % 100), 0, 0, 0, 0, unused);
}

// Expects a day that is a real date, as DayOf makes it or IsDay lets it through: the result of
// FromParts is not looked at.
engine::DateTime StartOf(int day) {
  engine::DateTime start;
  engine::DateTime::FromParts(day / 10000, day / 100 % 100, day % 100, 0, 0, 0, 0, start);
  return start;
}
}  // namespace

int DailyRun::DayOf(engine::DateTime local) {
  engine::DateTime::Parts p = local.ToParts();
  return p.year * 10000 + p.month * 100 + p.day;
}

std::uint64_t DailyRun::SeedOf(int day) {
  // splitmix64 of the date: neighbouring days get unrelated chains.
  std::uint64_t z = static_cast<std::uint64_t>(day) + 0x9e3779b97f4a7c15ULL;
  // Unsigned products wrap by definition, so each machine gets the same bits. Changing a shift or
  // a factor would give every day another chain.
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::int64_t DailyRun::SecondsToDayAfter(engine::DateTime local, int day) {
  double seconds = StartOf(day).AddSeconds(86400).SecondsSince(local);
  // A begun second counts as a whole one: 4.2 becomes 5.199 and gives 5, while 4.0 becomes 4.999
  // and stays 4.
  return seconds <= 0 ? 0 : static_cast<std::int64_t>(seconds + 0.999);
}

std::string DailyRun::BestText(int best) {
  return best > 0 ? "Today's best: " + std::to_string(best) + " " + GameTexts::METERS_TEXT : "Today's best: none yet";
}

std::string DailyRun::CountdownText(std::int64_t seconds) {
  // Clamped before the cast, since a negative count would turn into a huge unsigned one.
  auto s = static_cast<unsigned int>(std::clamp<std::int64_t>(seconds, 0, 99 * 3600));
  return "New run in " + NumericExtensions::ConvertToTimeStringHMSFormat(s);
}

void DailyRun::Load() {
  if (_loaded) return;
  // Set before the file is read, so a failed load is not tried again and `_day` and `_best` stay
  // 0.
  _loaded = true;
  const std::string path = engine::DataFolder::File(FILE_NAME);
  if (path.empty() || !engine::FileExists(path)) return;
  std::error_code sizeError;
  std::uintmax_t size = std::filesystem::file_size(path, sizeError);
  std::vector<std::uint8_t> bytes;
  std::string error;
  json doc;
  if (!sizeError && size <= MAX_FILE_BYTES && engine::ReadWholeFile(path, bytes, error))
    doc = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  // A missing key is added as null, which the integer check below turns down. Adding "best" leaves
  // the pointer to "day" valid, as the object is a std::map.
  const json* day = doc.is_object() ? &doc["day"] : nullptr;
  const json* best = doc.is_object() ? &doc["best"] : nullptr;
  // The types are checked before get, which throws on a wrong one; the upper bound lets the best
  // fit an int.
  if (!day || !best || !day->is_number_integer() || !best->is_number_integer() || !IsDay(day->get<long long>()) ||
      best->get<long long>() < 0 || best->get<long long>() > 0x7fffffff) {
    // Only the day's best: the game goes on without it, and the next run writes the file anew.
    engine::Log::Info(std::string("[Daily] ") + FILE_NAME + " is damaged or not ours; it is ignored");
    return;
  }
  _day = day->get<int>();
  _best = best->get<int>();
}

int DailyRun::Today() {
  Load();
  // YYYYMMDD numbers sort as their dates do, so the larger is the later day: 20240301 is above
  // 20240229.
  return std::max(DayOf(engine::WallClock::Now()), _day);
}

int DailyRun::TodaysBest() {
  int today = Today();
  return today == _day ? _best : 0;
}

bool DailyRun::Offer(int day, int distance) {
  Load();
  // A tie keeps the old best. A newer day starts from nothing: after 300 on 20240310, a 50 on
  // 20240311 replaces both fields.
  if (day < _day || (day == _day && distance <= _best) || distance <= 0) return false;
  _day = day;
  _best = distance;
  const std::string path = engine::DataFolder::File(FILE_NAME);
  // Without a path the best still holds in memory until the game closes.
  if (path.empty()) return true;
  if (!_writer) _writer = std::make_shared<engine::FileWriter>(path, "");
  std::string text = json{{"day", _day}, {"best", _best}}.dump();
  _writer->Submit(std::vector<std::uint8_t>(text.begin(), text.end()));
  return true;
}

void DailyRun::FlushWrites() {
  if (_writer) _writer->Flush();
}

void DailyRun::OnDestroy() {
  Singleton::OnDestroy();
  // Whatever was handed over is written before the game goes.
  _writer.reset();
}

}  // namespace game
