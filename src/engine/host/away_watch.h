#pragma once

union SDL_Event;

namespace engine {

/// Follows whether the application is away: sent to the background by the system, or its window
/// minimised or hidden. While it is away the host runs no frames, so nothing in the game moves.
class AwayWatch {
 public:
  enum class Change { None, WentAway, CameBack };

  /// Takes one event into account; says whether the application just went away or came back.
  Change Handle(const SDL_Event& event);
  bool away() const { return _reasons != 0; }

 private:
  enum Reason : unsigned { MINIMISED = 1, HIDDEN = 2, BACKGROUND = 4 };
  unsigned _reasons = 0;
};

}  // namespace engine
