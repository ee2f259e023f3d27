#pragma once
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace testing_support {

/// Collects log lines while it lives.
class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  LogCapture() {
    engine::Log::SetSink([this](engine::LogLevel l, std::string_view t) { lines.push_back({l, std::string(t)}); });
  }
  ~LogCapture() { engine::Log::SetSink(nullptr); }
  int Count(engine::LogLevel level) const {
    int n = 0;
    for (auto& l : lines) n += l.level == level;
    return n;
  }
  std::vector<Line> lines;
};

}  // namespace testing_support
