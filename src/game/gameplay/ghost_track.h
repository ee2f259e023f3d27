#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game {

/// Which game a ghost belongs to: the free run (level 0), one campaign level, or one day's daily run.
struct GhostKey {
  int levelID = 0;
  /// The daily run's day (YYYYMMDD); 0 for any other game.
  int day = 0;
  bool IsFreeRun() const { return levelID == 0 && day == 0; }
  bool IsDaily() const { return day != 0; }
  /// One number for the game, unique across them: days have eight digits, levels far fewer.
  int Id() const { return day != 0 ? day : levelID; }
  static constexpr const char* DAILY_PREFIX = "ghost-daily-";
  /// The ghost's file name in the data folder.
  std::string FileName() const;
  bool operator==(const GhostKey&) const = default;
};

/// One frame of a ghost: where the avatar was and, while its line was out, the line's end.
struct GhostFrame {
  engine::Vector2 position{};
  bool lineOut = false;
  engine::Vector2 lineEnd{};
};

/// The avatar's path through one game, a frame every 1/60 s of game time from its first jump, kept
/// in whole centimetres and written delta-coded: a few bytes a frame.
struct GhostTrack {
  static constexpr int FRAMES_PER_SECOND = 60;
  /// Positions are kept to this many per metre.
  static constexpr float STEPS_PER_METRE = 100;
  /// A file larger than this is not ours (about ten hours of play).
  static constexpr std::size_t MAX_FILE_BYTES = 16u << 20;

  GhostKey key;
  /// The distance the run reached, in whole metres.
  int distance = 0;
  std::vector<GhostFrame> frames;

  /// The file's bytes: a header naming the game, the frames, and a checksum over all of it.
  std::vector<std::uint8_t> Encode() const;
  /// The track of a file written by Encode for `key`; none for anything damaged, foreign, of another
  /// game or of a newer format.
  static std::optional<GhostTrack> Decode(const std::vector<std::uint8_t>& bytes, GhostKey key);
  /// The frame at `index` frames from the start, between two kept ones where it falls between;
  /// none past the end.
  std::optional<GhostFrame> At(double index) const;
  /// Every position rounded as a file keeps it.
  void Quantize();
};

}  // namespace game
