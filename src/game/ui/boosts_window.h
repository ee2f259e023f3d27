#pragma once
#include <functional>

#include "game/core/enums.h"
#include "game/core/singleton.h"

namespace game {

/// Offers one boost before a game. Until the full window exists it confirms at once with the
/// boost chosen beforehand (none by default).
class BoostsWindow : public Singleton<BoostsWindow> {
 public:
  /// Opens the window; `onGameContinue` runs once, after the chosen boost is activated.
  void ShowBoostWindow(std::function<void()> onGameContinue);

  BoostType preselectedBoost = BoostType::None;
};

}  // namespace game
