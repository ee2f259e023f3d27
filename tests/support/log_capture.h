#pragma once
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace testing_support {

/// Collects log lines while it lives; then the sink before it (a LogGuard's, say) gets them again.
class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  LogCapture() {
    _previous = engine::Log::SetSink([this](engine::LogLevel l, std::string_view t) {
      lines.push_back({l, std::string(t)});
    });
  }
  ~LogCapture() { engine::Log::SetSink(std::move(_previous)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  int Count(engine::LogLevel level) const {
    int n = 0;
    for (auto& l : lines) n += l.level == level;
    return n;
  }
  std::vector<Line> lines;

 private:
  engine::Log::Sink _previous;
};

}  // namespace testing_support
