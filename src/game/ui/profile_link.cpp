#include "game/ui/profile_link.h"

namespace game {

// The player profile is not in the game yet: no lives, no events, and the debug actions that change
// the profile do nothing until it is.
int ProfileLink::Lives() { return 0; }
engine::Subscription ProfileLink::SubscribeLivesChanged(std::function<void(int)>) { return {}; }
engine::Subscription ProfileLink::SubscribeTutorialStepChanged(std::function<void(TutorialStep)>) { return {}; }
double ProfileLink::TimeToRegenerateLife() { return 0; }
void ProfileLink::AddCurrency(CurrencyType, int) {}
void ProfileLink::AddLives(int) {}
void ProfileLink::UnlockAllLevels() {}

}  // namespace game
