#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// One named value of an analytics event: a 64-bit integer or a text.
struct AnalyticsParameter {
  AnalyticsParameter(std::string name, std::int64_t value) : name(std::move(name)), value(value) {}
  AnalyticsParameter(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}

  std::string name;
  std::variant<std::int64_t, std::string> value;

  bool operator==(const AnalyticsParameter&) const = default;
};

/// An analytics SDK: logs named events, with or without parameters. Calls come from the main thread
/// and return at once; delivery is the SDK's business.
class Analytics {
 public:
  virtual ~Analytics() = default;

  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace engine
