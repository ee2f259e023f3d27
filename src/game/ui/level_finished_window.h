#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/time/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/level/level_data.h"
#include "game/ui/currency_animation_image.h"
#include "game/ui/level_completion_condition_ui.h"
#include "game/ui/lives_panel.h"
#include "game/ui/window_behaviour.h"

namespace game {

using ConditionsStatusList = std::vector<std::pair<LevelCondition, bool>>;

/// What ended a game: the finish or a coin target, or the way it was lost.
enum class GameEnd { Finished, FellIntoWater, OutOfTime, OutOfLines };

/// The result of one game, as handed to the level-finished window.
struct GameResult {
  bool isFreeRunMode = false;
  int distanceTraveled = 0;
  int levelID = 0;
  std::optional<ConditionsStatusList> conditions;
  bool hasBeatRecord = false;
  GameEnd howItEnded = GameEnd::Finished;
  /// A daily run that set the day's best.
  bool hasBeatDailyBest = false;
  /// Every condition passed (a campaign level is completed); never for an empty list.
  bool Completed() const;
};

/// Ends every game: title, distance, conditions, new-best badge and lives, and pays the distance in
/// artifacts as icons flying to the artifacts panel, each crediting its share when it lands.
class LevelFinishedWindow : public WindowBehaviour<LevelFinishedWindow> {
 public:
  engine::Ref<engine::RectTransform> _window;
  engine::Ref<engine::Button> _tryAgainButton;
  engine::Ref<engine::Button> _mainMenuButton;
  engine::Ref<engine::Button> _nextLevelButton;
  std::vector<engine::Ref<LevelCompletionConditionUI>> _conditionsUIs;
  engine::Ref<engine::Label> _totalDistanceText;
  engine::Ref<engine::Label> _titleText;
  /// Under the title of a failed level: what ended it ("Out of time"); hidden otherwise.
  engine::Ref<engine::Label> _endReasonText;
  engine::Ref<engine::GameObject> _newBestGO;
  /// The free-run record as it stands after the run ("Best 120 m"); hidden in campaign.
  engine::Ref<engine::Label> _bestDistanceText;
  engine::Ref<engine::RectTransform> _currencyPanel;
  engine::Ref<LivesPanel> _livesPanel;
  engine::Ref<CurrencyAnimationImage> _currencyAnimationImageTemplate;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_window", _window);
    required.Add("_tryAgainButton", _tryAgainButton);
    required.Add("_mainMenuButton", _mainMenuButton);
    required.Add("_nextLevelButton", _nextLevelButton);
    required.Add("_conditionsUIs", _conditionsUIs);
    required.Add("_totalDistanceText", _totalDistanceText);
    required.Add("_titleText", _titleText);
    required.Add("_endReasonText", _endReasonText);
    required.Add("_newBestGO", _newBestGO);
    required.Add("_bestDistanceText", _bestDistanceText);
    required.Add("_currencyPanel", _currencyPanel);
    required.Add("_livesPanel", _livesPanel);
    required.Add("_currencyAnimationImageTemplate", _currencyAnimationImageTemplate);
  }

  float _campaignModeWindowHeight = 475;
  float _freeRunModeWindowHeight = 310;
  /// Added to the campaign height for each condition line shown after the first, so the panel fits
  /// the lines it shows; 0 keeps one height for every level.
  float _extraConditionLineHeight = 0;
  /// Added to the campaign height while the line of what ended a failed level shows.
  float _endReasonLineHeight = 0;
  /// The distance's width while the new-best badge shows beside it, so a long distance keeps clear of
  /// the badge (it shrinks to fit); 0 keeps the laid-out width.
  float _distanceWidthBesideNewBest = 0;
  float _spawnCurrencyAnimationTime = 1.25f;
  engine::WaitForSeconds _delayBetweenAnimations{0.075f};

  /// Raised with every result shown.
  engine::Event<const GameResult&> OnShown;
  std::optional<GameResult> lastResult;
  /// Seconds of real time after which the window presses its own try-again button; negative: never.
  float autoRestartDelay = -1;

  void Start() override;
  /// Switched off before the payout ended (closed, or its parent switched off): the rest is credited.
  void OnDisable() override;
  void OnDestroy() override;
  /// Going to the background (or quitting): the whole reward is credited before the profile is saved.
  void OnApplicationPause(bool paused) override;

  void ShowWindow(bool isFreeRunMode, int distanceTraveled, int currentLevelID = 0,
                  std::optional<ConditionsStatusList> conditions = std::nullopt, bool hasBeatRecord = false,
                  GameEnd howItEnded = GameEnd::Finished);
  /// The words for what ended a lost game; empty for a game that reached its end.
  static std::string EndReasonText(GameEnd howItEnded);
  using WindowBehaviour::ShowWindow;

  /// The artifacts a result pays: the distance in campaign or after a free-run record, doubled while
  /// doubled income is on; nothing for a free run without a record.
  static int RewardFor(const GameResult& result, bool doubledIncome);

  void TryAgain();
  void NextLevel();
  void GoToMainMenu();

  /// Artifacts of the running payout not yet sent as icons.
  int unsentReward() const { return _unsentReward; }
  /// Icons on their way to the artifacts panel.
  int flyingIcons() const;

 private:
  void Bind();
  /// Opens the window with `lastResult`: the fade, the sound, the payout and OnShown.
  void Open();
  engine::Routine Payout(int reward, unsigned generation);
  engine::Routine PressTryAgainAfter(float seconds, unsigned generation);
  void SpawnCurrencyAnimation(int amount);
  CurrencyAnimationImage* TakeIcon();
  /// Stops sending icons and credits what was still to send, at once.
  void CreditUnsentReward();
  /// Ends the payout now: the unsent rest is credited and every icon in flight lands at once.
  void FinishPayout();

  float _distanceWidth = -1;  // as laid out
  int _unsentReward = 0;
  std::vector<engine::Ref<CurrencyAnimationImage>> _flyingIcons;
  unsigned _payoutGeneration = 0;
  unsigned _showGeneration = 0;
  /// About two seconds at 60 frames a second.
  static constexpr int MAX_FRAMES_WAITING_FOR_STORAGE = 120;
  int _framesLeftForStorage = 0;
  engine::Subscription _waitingForStorage;
  bool _bound = false;
};

}  // namespace game
