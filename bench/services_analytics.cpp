// What the main thread pays for the services: logging one analytics event (the disk is the writer
// thread's business) and handing one ad report over through the main-thread dispatcher.
#include <filesystem>
#include <unistd.h>

#include "bench_util.h"
#include "engine/ads/main_thread_dispatcher.h"
#include "engine/analytics/json_lines_analytics.h"

int main() {
  auto folder = std::filesystem::temp_directory_path() / ("skyhook-bench-analytics-" + std::to_string(::getpid()));
  {
    engine::JsonLinesAnalytics analytics(folder);
    const int events = 1000;
    double ms = bench::MedianMs(21, [&] {
      for (int i = 0; i < events; ++i) analytics.LogEvent("level_completed", {{"level", std::int64_t{i % 10}}});
    });
    bench::Report("analytics_log_event_main_thread_us", ms * 1000 / events, "us");
    double flush = bench::MedianMs(5, [&] {
      for (int i = 0; i < events; ++i) analytics.LogEvent("game_played");
      analytics.Flush();
    });
    bench::Report("analytics_1000_events_to_disk_ms", flush, "ms");
  }
  std::filesystem::remove_all(folder);

  engine::MainThreadDispatcher dispatcher;
  int ran = 0;
  double drain = bench::MedianMs(101, [&] {
    for (int i = 0; i < 100; ++i) dispatcher.Post([&] { ++ran; });
    dispatcher.RunPending();
  });
  bench::Report("ads_dispatch_100_reports_us", drain * 1000, "us");
}
