#pragma once
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/enums.h"
#include "game/ui/boost_ui.h"
#include "game/ui/window_behaviour.h"

namespace game {

/// Offers one boost, paid in gems, before every game; the game starts when it is confirmed.
class BoostsWindow : public WindowBehaviour<BoostsWindow> {
 public:
  engine::Ref<engine::Button> _continueButton;
  std::vector<engine::Ref<BoostUI>> _boostsUI;
  /// Under the title: what a pick costs, then what the last one paid.
  engine::Ref<engine::Label> _hintText;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_continueButton", _continueButton);
    required.Add("_boostsUI", _boostsUI);
    required.Add("_hintText", _hintText);
  }

  /// Confirms at once with no boost whenever the window is shown (the autoplayer's way through).
  bool autoConfirm = false;

  void Start() override;
  void OnDestroy() override;

  /// Opens with no tile selected; `onGameContinue` runs once the chosen boost is handed to the profile.
  void ShowBoostWindow(std::function<void()> onGameContinue);
  /// The selection changed: `selectedBoost` (or None) is the one; the other tiles lose theirs.
  void RefreshAllBoost(BoostType selectedBoost);
  /// Continue: hands the selected boost to the profile, lets the game start and closes.
  void ActiveSelectedBoost();

  BoostType ActiveBoostType() const { return _activeBoostType; }

  /// The hint before a pick, after a paid pick, and after the pick was taken back.
  static std::string OfferText();
  static std::string PaidText(BoostType boost);
  static std::string NoBoostText();

 private:
  /// Button and tile bindings; Start's work, also done by the first ShowBoostWindow.
  void Bind();
  void WriteHint(const std::string& text);

  BoostType _activeBoostType = BoostType::None;
  std::function<void()> _onGameContinue;
  std::vector<engine::Subscription> _tileSubscriptions;
  bool _bound = false;
};

}  // namespace game
