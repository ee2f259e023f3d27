#pragma once

namespace game {

/// Every singleton type that has been used, with the way to forget its instance; a test resets them
/// all through ResetAll between cases, so no case sees another's managers or quitting flags.
class SingletonRegistry {
 public:
  /// Forgets a type's instance; true when it destroyed one.
  using Reset = bool (*)();
  /// Adds a type's reset; each type adds itself once, the first time it is used.
  static void Add(Reset reset);
  /// Forgets every registered instance (destroying the ones still in a scene) and clears every
  /// quitting flag.
  static void ResetAll();
};

}  // namespace game
