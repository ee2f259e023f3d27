#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/time/wall_clock.h"
#include "game/core/singleton.h"

namespace engine {
class FileWriter;
}

namespace game {

/// The daily run: an endless run on a chain seeded by the local date, the same for every player that
/// day, with the day's best kept in a file of its own in the data folder (not in the save record).
/// The latest day played is never given back: with the clock put back before it, the daily run stays
/// on that day and its best.
class DailyRun : public Singleton<DailyRun> {
 public:
  static constexpr const char* FILE_NAME = "daily-best.json";
  static constexpr const char* BUTTON_TEXT = "Daily run";

  /// The local date of a moment as YYYYMMDD.
  static int DayOf(engine::DateTime local);
  /// The chain's seed of a day: a function of the date alone, so every machine lays the same chain.
  static std::uint64_t SeedOf(int day);
  /// Seconds from `local` to the first moment of the day after `day`.
  static std::int64_t SecondsToDayAfter(engine::DateTime local, int day);
  /// "Today's best: 312 m" (or "Today's best: none yet") and the countdown "New run in 05:12:33".
  static std::string BestText(int best);
  static std::string CountdownText(std::int64_t seconds);

  /// The day a daily run started now plays: today, or the latest day played while the clock is behind it.
  int Today();
  /// The best of Today(); 0 when it has none.
  int TodaysBest();
  /// Keeps `distance` as the best of `day` when it beats it (a day older than the latest played is
  /// over and keeps nothing); true when it did.
  bool Offer(int day, int distance);
  /// Waits for the best handed to the writer to be on disk.
  void FlushWrites();

  void OnDestroy() override;

 private:
  void Load();

  bool _loaded = false;
  int _day = 0;   ///< the latest day played, 0 for none
  int _best = 0;  ///< its best
  std::shared_ptr<engine::FileWriter> _writer;
};

}  // namespace game
