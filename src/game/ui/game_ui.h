#pragma once
#include "engine/core/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/label.h"
#include "game/core/enums.h"
#include "game/core/singleton.h"
#include "game/ui/condition_value_display.h"
#include "game/ui/conditions_value_displays.h"
#include "game/ui/lives_panel.h"

namespace game {

/// The display over the level during play: one value per completion condition, the distance gauge,
/// the free-run target line with its mark, and the lives panel. The game manager drives it.
class GameUI : public Singleton<GameUI> {
 public:
  ConditionsValueDisplays _displays;
  engine::Ref<engine::Label> _nextTargetDistanceText;
  /// The free-run record under the target line (shown and hidden with it).
  engine::Ref<engine::Label> _bestDistanceText;
  /// Shown for a moment when a free-run target is reached.
  engine::Ref<engine::GameObject> _targetDistanceCompleteIcon;
  /// The distance gauge of campaign levels without a distance condition.
  engine::Ref<ConditionValueDisplay> _traveledDistanceDisplay;
  engine::Ref<LivesPanel> _livesPanel;
  /// Holds what belongs to the game being played (the condition values, the gauge, the free-run
  /// target); hidden while a menu screen is on, so it leaves with the game. The top bar stays.
  engine::Ref<engine::GameObject> _inGameDisplay;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    for (auto condition : {LevelCompletionCondition::Coins, LevelCompletionCondition::Distance,
                           LevelCompletionCondition::TimeLimit, LevelCompletionCondition::RopeUseLimit}) {
      auto* display = _displays.displays.Find(condition);
      required.Add(("_displays[" + std::string(Enums::GetEnumName(condition)) + "]").c_str(),
                   display ? display->Get() : nullptr);
    }
    required.Add("_nextTargetDistanceText", _nextTargetDistanceText);
    required.Add("_bestDistanceText", _bestDistanceText);
    required.Add("_targetDistanceCompleteIcon", _targetDistanceCompleteIcon);
    required.Add("_traveledDistanceDisplay", _traveledDistanceDisplay);
    required.Add("_livesPanel", _livesPanel);
    required.Add("_inGameDisplay", _inGameDisplay);
  }

  /// How long the target mark stays, scaled seconds.
  float _animTime = 1.5f;
  /// The best line's colour, and its colour while this run is the best.
  engine::Color _bestColor{0.92f, 0.93f, 1.0f, 1};
  engine::Color _bestBeatenColor{1.0f, 0.78f, 0.25f, 1};

  /// Gives the displays their icons and follows the tutorial.
  void Start() override;
  /// Shows the game's own display exactly while no menu screen is on, and holds the world while one
  /// covers a game in progress; shows the lives panel on every menu screen.
  void LateUpdate() override;
  /// True while a menu screen (the start screen, the main menu, the level list, skills, the shop) is on.
  static bool MenuScreenOn();
  /// Calls the singleton's hook last.
  void OnDestroy() override;

  /// Shows exactly the displays of the current conditions with their values, and the gauge when asked.
  void InitDisplays(const ConditionValues& currentConditionsValues, const ConditionTargets& targetConditionsValues,
                    bool shouldShowAdditionalDistanceDisplay);
  void RefreshDisplay(LevelCompletionCondition condition, float currentValue, float targetValue);
  /// Shows or hides the free-run target line; with the mark, the new target is written once the mark is gone.
  void RefreshNextTargetDistanceText(bool showText = true, int targetDistance = 0, bool showCompleteIcon = false);
  /// The best free-run distance so far, this run included: hidden while there is no record from an
  /// earlier run, and marked once this run goes beyond it.
  void RefreshBestDistanceText(int distanceRecord, int distanceTraveled);
  void InitTraveledDistanceDisplay(int currentValue, int targetValue);
  void RefreshTraveledDistanceDisplay(int currentValue, int targetValue);
  void InitLivesPanel(bool showLivesPanel);
  /// In free run the target line shows once the tutorial is past throwing the line.
  void SetTargetDistanceState(TutorialStep currentStep);

 private:
  void WriteTargetText(int targetDistance);
  engine::Subscription _tutorialStepChanged;
  /// Whether the game being played shows the lives panel (campaign only); the menus always do.
  bool _livesPanelInGame = true;
  /// The world is held by this display, so it is released only here.
  bool _holdsTheWorld = false;
};

}  // namespace game
