#pragma once

namespace engine {

/// Turns SIGTERM, SIGINT and SIGHUP into a quit request that the host's loop sees at its next frame,
/// so a run that is told to stop still saves (quitting pauses the scene) instead of dying mid-play.
/// The handler only stores the signal number in an atomic; a second stop signal, while the first is
/// still being handled, ends the process the default way, so a stuck shutdown can still be stopped.
/// Instances nest: each restores the handlers that were there before it.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  /// The stop signal received since the last Clear, or 0.
  static int Received();
  /// Forgets a received signal (tests).
  static void Clear();

 private:
  struct Saved;
  Saved* _saved;
};

}  // namespace engine
