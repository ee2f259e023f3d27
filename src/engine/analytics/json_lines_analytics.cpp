/*
 * Turns each event into one line of JSON and queues it on the background writer. The time is taken
 * and the text built on the caller's thread, so the stamp tells when the event was logged, not
 * when it reached the disk.
 */
#include "engine/analytics/json_lines_analytics.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

namespace engine {

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& dataFolder) : _writer(dataFolder / FILE_NAME) {}

void JsonLinesAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void JsonLinesAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  _writer.Append(FormatLine(std::chrono::system_clock::now(), name, parameters));
}

std::string JsonLinesAnalytics::FormatLine(std::chrono::system_clock::time_point time, const std::string& name,
                                           const std::vector<AnalyticsParameter>& parameters) {
  // Ordered, so parameters keep the order they were given in.
  nlohmann::ordered_json line;
  line["time"] = FormatLocalTime(time);
  line["name"] = name;
  // Set even without parameters, so the line then holds {} rather than lacking the key.
  line["parameters"] = nlohmann::ordered_json::object();
  for (const auto& parameter : parameters) {
    nlohmann::ordered_json typed;
    if (const auto* number = std::get_if<std::int64_t>(&parameter.value)) {
      typed["type"] = "int64";
      typed["value"] = *number;
    } else {
      typed["type"] = "string";
      typed["value"] = std::get<std::string>(parameter.value);
    }
    // A repeated name overwrites the earlier value but keeps its first position.
    line["parameters"][parameter.name] = std::move(typed);
  }
  // Replace rather than throw on text that is not valid UTF-8: an event is never worth a crash.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string JsonLinesAnalytics::FormatLocalTime(std::chrono::system_clock::time_point time) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
  if (millis < 0) millis += 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
  char zone[8];
  std::strftime(zone, sizeof zone, "%z", &local);  // "+0200"
  char out[48];
  // For "+0200", %.3s takes "+02" and zone + 3 points at "00", giving "+02:00"; %03d pads 5 ms to
  // "005".
  std::snprintf(out, sizeof out, "%s.%03d%.3s:%.2s", stamp, int(millis), zone, zone + 3);
  return out;
}

}  // namespace engine
