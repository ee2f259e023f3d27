#pragma once
#include <functional>
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/ui/screen.h"

namespace game {

/// The main menu: free run, campaign, shop, skills, settings and, while no doubled income runs, the advert
/// that doubles the artifacts income.
class MainMenuScreen : public Screen<MainMenuScreen> {
 public:
  engine::Ref<engine::Button> _freeRunButton;
  engine::Ref<engine::Button> _campaignButton;
  engine::Ref<engine::Button> _shopButton;
  engine::Ref<engine::Button> _skillsButton;
  engine::Ref<engine::Button> _settingsButton;
  engine::Ref<engine::Button> _doubleArtifactsIncomeButton;
  /// The double-income button's label: the offer, or that the advert is loading or failed.
  engine::Ref<engine::Label> _doubleArtifactsIncomeText;
  /// Where the button was, while the doubled income runs: how long it still runs; optional.
  engine::Ref<engine::Label> _doubleIncomeTimeLeftText;
  /// The daily run's button, and under it today's best and the countdown to tomorrow's; optional.
  engine::Ref<engine::Button> _dailyRunButton;
  engine::Ref<engine::Label> _dailyBestText;
  engine::Ref<engine::Label> _dailyCountdownText;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_freeRunButton", _freeRunButton);
    required.Add("_campaignButton", _campaignButton);
    required.Add("_shopButton", _shopButton);
    required.Add("_skillsButton", _skillsButton);
    required.Add("_settingsButton", _settingsButton);
    required.Add("_doubleArtifactsIncomeButton", _doubleArtifactsIncomeButton);
    required.Add("_doubleArtifactsIncomeText", _doubleArtifactsIncomeText);
  }

  static constexpr const char* DOUBLE_INCOME_OFFER_TEXT = "x2 <sprite name=\"Artifacts\"> Watch an ad";
  static constexpr const char* AD_LOADING_TEXT = "Loading\u2026";
  static constexpr const char* AD_FAILED_TEXT = "No ad, tap to retry";
  static constexpr const char* DOUBLE_INCOME_TITLE_TEXT = "Double artifacts!";
  /// "x2 (artifacts) 04:32 left".
  static std::string GetDoubleIncomeTimeLeftText(unsigned int seconds);
  static constexpr const char* DOUBLE_INCOME_BODY_TEXT = "Every artifact you earn counts twice for the next 5 minutes.";

  void Start() override;
  /// Keeps the double-income button in step with its advert: disabled while it loads, open to a
  /// retry when the load failed.
  void Update() override;
  /// Refreshes the double-income button and turns the menu on.
  void ShowMainMenu();
  /// Shows the double-income button exactly while no doubled income is running.
  void RefreshDoubleIncomeButton();
  void OnBack() override { TurnOffScreen(); }
  /// The back key on the menu: asks "Quit the game?" and quits on Quit. Does nothing where the game
  /// cannot be quit (no onQuit set).
  void AskToQuit();
  /// Ends the game; set by whoever runs it in a window.
  std::function<void()> onQuit;
  static constexpr const char* QUIT_TITLE_TEXT = "Quit the game?";
  static constexpr const char* QUIT_BODY_TEXT = "Your progress is saved.";

  /// A free run needs a life to start even though it does not use one.
  void TryStartFreeRunLevel();
  /// The daily run needs a life to start like the free run, and uses none either.
  void TryStartDailyRun();
  void TryStartEndlessRun(bool daily);
  void OpenCampaign();
  /// The interstitial's closing callback: the only way the doubled income is granted.
  void OnAdWatched();
};

}  // namespace game
