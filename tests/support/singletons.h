#pragma once
// The one reset point of the scene singletons: every type that has been used forgets its instance
// (destroying it when its scene still lives) and its quitting flag. The test main calls it before and
// after each test; a fixture or test that needs a fresh set in the middle calls it too.
#include "game/core/singleton_registry.h"

namespace testing_support {

inline void ResetSingletons() { game::SingletonRegistry::ResetAll(); }

}  // namespace testing_support
