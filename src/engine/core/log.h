#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The game's log: three levels, written to stderr unless a sink is set.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  /// Replaces where log lines go (tests capture them); an empty sink restores stderr.
  /// Returns the sink it replaced, so a capture can put it back.
  static Sink SetSink(Sink sink);
  /// Only lines at this level or above reach the sink.
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();
};

}  // namespace engine
