#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/analytics/analytics.h"
#include "engine/analytics/background_line_writer.h"

namespace engine {

/// The default analytics SDK: appends one JSON object per event to a file, written in the background:
/// {"time":"2024-05-01T18:30:05.123+02:00","name":"level_completed","parameters":{"level":{"type":"int64","value":3}}}
class JsonLinesAnalytics : public Analytics {
 public:
  /// Name of the file inside the data folder.
  static constexpr const char* FILE_NAME = "analytics.jsonl";

  /// Writes to `FILE_NAME` inside `dataFolder`.
  explicit JsonLinesAnalytics(const std::filesystem::path& dataFolder);

  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  /// Waits until every event logged so far is in the file; for tests.
  void Flush() { _writer.Flush(); }
  const std::filesystem::path& file() const { return _writer.file(); }

  /// One event's line, without the newline.
  static std::string FormatLine(std::chrono::system_clock::time_point time, const std::string& name,
                                const std::vector<AnalyticsParameter>& parameters);
  /// ISO 8601 local time with milliseconds and the offset from UTC: "2024-05-01T18:30:05.123+02:00".
  static std::string FormatLocalTime(std::chrono::system_clock::time_point time);

 private:
  BackgroundLineWriter _writer;
};

}  // namespace engine
