#include "engine/host/stop_signals.h"

#include <signal.h>

#include <atomic>

namespace engine {
namespace {
constexpr int SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};
std::atomic<int> g_received{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void OnStopSignal(int signal) {
  int expected = 0;
  if (g_received.compare_exchange_strong(expected, signal)) return;
  // Asked twice: stop now, the default way (both calls are async-signal-safe).
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}
}  // namespace

struct StopSignals::Saved {
  struct sigaction previous[sizeof SIGNALS / sizeof SIGNALS[0]];
};

StopSignals::StopSignals() : _saved(new Saved) {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Restarted system calls: a signal must not make a file write or a wait fail half way.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(SIGNALS); ++i) sigaction(SIGNALS[i], &action, &_saved->previous[i]);
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < std::size(SIGNALS); ++i) sigaction(SIGNALS[i], &_saved->previous[i], nullptr);
  delete _saved;
}

int StopSignals::Received() { return g_received.load(); }
void StopSignals::Clear() { g_received = 0; }

}  // namespace engine
