/*
 * Filters lines by level and hands them to the sink, or to stderr when none is set. One mutex
 * guards both settings and stays held while the sink runs, so a sink must not call Log itself.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
Log::Sink g_sink;
LogLevel g_minimum = LogLevel::Info;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  // Background threads (ads, analytics, the save writer) may log too.
  std::lock_guard lock(g_mutex);
  if (level < g_minimum) return;
  if (g_sink) {
    g_sink(level, message);
    return;
  }
  // A string_view need not end in a null byte, so its length goes along as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  std::swap(g_sink, sink);
  return sink;
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(g_mutex);
  g_minimum = level;
}

LogLevel Log::MinimumLevel() {
  std::lock_guard lock(g_mutex);
  return g_minimum;
}

}  // namespace engine
