#include "game/ui/interface_setup.h"

#include "game/ui/flow_active_children.h"
#include "game/ui/menu_keys.h"

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/backdrop_image.h"
#include "game/ui/button_extensions.h"
#include "game/ui/button_with_text.h"
#include "game/ui/canvas_scaler_ratio_setup.h"
#include "game/ui/currency_panel.h"
#include "game/ui/end_windows_setup.h"
#include "game/ui/fps_display.h"
#include "game/ui/game_pause.h"
#include "game/ui/game_ui.h"
#include "game/ui/init_children_at_start.h"
#include "game/ui/level_selection_screen.h"
#include "game/ui/menus_setup.h"
#include "game/ui/popup_window.h"
#include "game/ui/shop_screen.h"
#include "game/ui/sliced_image.h"
#include "game/core/game_texts.h"
#include "game/ui/save_notice.h"
#include "game/ui/test_ui.h"
#include "game/ui/ui_icons.h"
#include "game/ui/ui_building.h"

namespace game {
// Named, not unnamed: see end_windows_setup.cpp.
namespace interface_parts {

constexpr auto Element = &UiBuilding::Element;
constexpr auto At = &UiBuilding::At;
constexpr auto Stretched = &UiBuilding::Stretched;

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color INK{0.96f, 0.97f, 1.0f, 1};
// Opaque: the software renderer fills opaque rectangles without reading what lies beneath.
const Color SHADE{0.06f, 0.08f, 0.16f, 1};

/// A picture of the interface sheet, 9-sliced when the sheet says so.
engine::Image* Picture(GameObject* object, const std::string& spriteName, Color color = {1, 1, 1, 1},
                       float borderScale = 1) {
  auto* image = object->AddComponent<SlicedImage>();
  image->sprite = UiIcons::Interface().Find(spriteName);
  image->border = UiIcons::Interface().BorderOf(spriteName);
  image->borderScale = borderScale;
  image->color = color;
  return image;
}

engine::Image* Icon(GameObject* object, const std::string& iconName) {
  auto* image = object->AddComponent<engine::Image>();
  // Without a name the picture is given later (the condition displays take theirs when they start).
  image->sprite = iconName.empty() ? nullptr : UiIcons::LoadIcon(iconName);
  image->raycastTarget = false;
  return image;
}

engine::Label* Text(GameObject* object, const std::string& text, float size, engine::TextAlign align,
                    bool bold = true) {
  auto* label = object->AddComponent<engine::Label>();
  label->text = text;
  label->fontSize = size;
  label->bold = bold;
  label->alignment = align;
  label->verticalAlignment = engine::TextVAlign::Middle;
  label->wrap = false;
  label->color = INK;
  return label;
}

GameObject* Canvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
  auto* object = scene.CreateObject(name);
  object->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  object->AddComponent<engine::CanvasScaler>();
  object->AddComponent<CanvasScalerRatioSetup>();
  return object;
}

/// A sprite-swap button of the interface sheet with a label child named "Text".
ButtonWithText* TextButton(engine::Scene& scene, GameObject* parent, const std::string& name, const std::string& look,
                           Vector2 anchor, Vector2 position, Vector2 size, const std::string& text) {
  auto* object = Element(scene, parent, name, anchor, {0.5f, 0.5f}, position, size);
  Picture(object, look);
  auto* button = object->AddComponent<engine::Button>();
  button->pressedSprite = UiIcons::Interface().Find(look + "Pressed");
  button->disabledSprite = UiIcons::Interface().Find("ButtonGrey");
  auto* widget = object->AddComponent<ButtonWithText>();
  auto* label = Stretched(scene, object, "Text");
  widget->_text = Text(label, text, size.y * 0.4f, engine::TextAlign::Center);
  return widget;
}

ConditionValueDisplay* ValueDisplay(engine::Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor,
                                    Vector2 pivot, Vector2 position, Vector2 size) {
  auto* object = Element(scene, parent, name, anchor, pivot, position, size);
  // A flat shade: the software renderer fills it far faster than it stretches a picture.
  auto* shade = object->AddComponent<engine::Image>();
  shade->color = SHADE;
  shade->raycastTarget = false;
  auto* display = object->AddComponent<ConditionValueDisplay>();
  // Icons at the sheet's own 96 px copy without scaling.
  float icon = 96;
  display->_displayIcon = Icon(At(scene, object, "DisplayIcon", 10, (size.y - icon) / 2, icon, icon), "");
  // A goal panel of the row is narrow: its value, "180/260m" at the longest, in a smaller hand.
  display->_valueText = Text(At(scene, object, "ValueText", icon + 26, 8, size.x - icon - 40, size.y * 0.52f), "",
                             size.y * (size.x < 400 ? 0.32f : 0.38f), engine::TextAlign::Left);
  auto* bar = At(scene, object, "ProgressBar", icon + 26, size.y * 0.64f, size.x - icon - 44, size.y * 0.18f)
                  ->AddComponent<engine::Slider>();
  bar->color = {0.02f, 0.03f, 0.08f, 0.8f};
  bar->fillColor = {0.38f, 0.86f, 0.45f, 1};
  display->_progressBar = bar;
  return display;
}

/// A top-bar panel: the bar picture, an icon overlapping its left end and a value label.
GameObject* TopBarPanel(engine::Scene& scene, GameObject* parent, const std::string& name, float x,
                        const std::string& iconName, engine::Image*& icon, engine::Label*& value) {
  // The bar picture and the icon at their own size in the sheet, drawn without scaling.
  auto* object = At(scene, parent, name, x, 22, 240, 78);
  object->AddComponent<engine::Image>()->sprite = UiIcons::Interface().Find("TopBarPanel");
  icon = Icon(Element(scene, object, iconName + "Icon", {0, 0.5f}, {0.5f, 0.5f}, {8, 0}, {96, 96}), iconName);
  value = Text(At(scene, object, "ValueText", 58, 0, 166, 78), "0", 38, engine::TextAlign::Center);
  return object;
}

void BuildInGameDisplay(engine::Scene& scene, GameObject* canvas, GameInterface& made) {
  auto* root = Stretched(scene, canvas, "GameUI");
  auto* ui = root->AddComponent<GameUI>();
  made.gameUI = ui;
  // The game's own values, apart from the top bar, which stays over the menus.
  auto* display = Stretched(scene, root, "InGameDisplay");
  ui->_inGameDisplay = display;

  // Condition values in a row along the top, left of the top bar: a column down the left edge
  // would cover the planks' band, where the player looks for the next hook.
  const LevelCompletionCondition conditions[] = {LevelCompletionCondition::Coins, LevelCompletionCondition::Distance,
                                                 LevelCompletionCondition::TimeLimit,
                                                 LevelCompletionCondition::RopeUseLimit};
  constexpr float ROW_WIDTH = 1000;
  auto* row = At(scene, display, "ConditionDisplays", 28, 24, ROW_WIDTH, 2 * 112.0f);
  auto* flow = row->AddComponent<FlowActiveChildren>();
  flow->spacing = 8;
  flow->extent = ROW_WIDTH;
  flow->centreRows = false;
  for (auto condition : conditions) {
    auto* display =
        ValueDisplay(scene, row, Enums::GetEnumName(condition) + "Display", {0, 0}, {0, 0}, {0, 0}, {316, 104});
    ui->_displays.displays.Set(condition, display);
    display->gameObject().SetActive(false);
  }

  // The free-run target at the top, with its mark beneath: a little left of the middle, so on a
  // 16:9 screen it keeps clear of the top bar's artifacts icon.
  constexpr float TARGET_X = -70;
  auto* target = Element(scene, display, "NextTargetDistanceText", {0.5f, 0}, {0.5f, 0}, {TARGET_X, 30}, {760, 76});
  auto* targetShade = target->AddComponent<engine::Image>();
  targetShade->color = SHADE;
  targetShade->raycastTarget = false;
  ui->_nextTargetDistanceText = Text(target, "", 44, engine::TextAlign::Center);
  // The record hangs under the target line, a tab of the same shade; the target mark takes its place
  // while it shows.
  auto* best = Element(scene, target, "BestDistanceText", {0.5f, 1}, {0.5f, 0}, {0, 0}, {320, 54});
  auto* bestShade = best->AddComponent<engine::Image>();
  bestShade->color = SHADE;
  bestShade->raycastTarget = false;
  ui->_bestDistanceText = Text(best, "", 34, engine::TextAlign::Center);
  best->SetActive(false);
  target->SetActive(false);
  auto* mark = Element(scene, display, "TargetDistanceCompleteIcon", {0.5f, 0}, {0.5f, 0}, {TARGET_X, 122}, {520, 84});
  Picture(mark, "ButtonGreen")->raycastTarget = false;
  Text(Stretched(scene, mark, "Text"), "Target reached!", 40, engine::TextAlign::Center);
  ui->_targetDistanceCompleteIcon = mark;
  mark->SetActive(false);

  // The distance gauge along the bottom.
  auto* gauge = ValueDisplay(scene, display, "TraveledDistanceDisplay", {0.5f, 1}, {0.5f, 1}, {0, -28}, {900, 112});
  ui->_traveledDistanceDisplay = gauge;
  gauge->gameObject().SetActive(false);

  // The top bar on the right: lives, artifacts, gems.
  auto* bar = Element(scene, root, "TopBar", {1, 0}, {1, 0}, {-20, 0}, {3 * 280.0f + 20, 120});
  // Its balances and countdown change under the windows too: drawn above their stills.
  bar->AddComponent<engine::KeptLive>();
  engine::Image* icon = nullptr;
  engine::Label* value = nullptr;
  auto* lives = TopBarPanel(scene, bar, "LivesPanel", 40, "Lives", icon, value);
  auto* livesPanel = lives->AddComponent<LivesPanel>();
  icon->gameObject().name = "HeartIcon";
  value->gameObject().name = "LivesText";
  livesPanel->_heartIcon = icon;
  livesPanel->_livesText = value;
  ui->_livesPanel = livesPanel;
  const CurrencyType currencies[] = {CurrencyType::Artifacts, CurrencyType::Gems};
  float x = 320;
  for (auto currency : currencies) {
    auto* panelObject =
        TopBarPanel(scene, bar, Enums::GetEnumName(currency) + "Panel", x, Enums::GetEnumName(currency), icon, value);
    auto* panel = panelObject->AddComponent<CurrencyPanel>();
    panel->_currencyViewData.CurrencyType = currency;
    panel->_currencyViewData.CurrencyIcon = icon;
    panel->_currencyViewData.CurrencyValueText = value;
    x += 280;
  }
}

/// A sprite-swap button with a plain centred label, for listeners of its own.
engine::Button* PauseTextButton(engine::Scene& scene, GameObject* parent, const std::string& name,
                                const std::string& look, float y, const std::string& text) {
  auto* object = Element(scene, parent, name, {0.5f, 0}, {0.5f, 0.5f}, {0, y}, {520, 124});
  Picture(object, look);
  auto* button = object->AddComponent<engine::Button>();
  button->pressedSprite = UiIcons::Interface().Find(look + "Pressed");
  Text(Stretched(scene, object, "Text"), text, 124 * 0.4f, engine::TextAlign::Center);
  return button;
}

/// The pause button in play, at the right edge under the top bar, where no display of the game's
/// lies at any screen shape; and the overlay it opens, made last on the screens canvas so it covers
/// the top bar and every screen.
void BuildPause(engine::Scene& scene, GameObject* gameCanvas, GameObject* screensCanvas, GameInterface& made) {
  auto* pause = Stretched(scene, gameCanvas, "GamePause")->AddComponent<GamePause>();
  made.gamePause = pause;
  GameObject* display = made.gameUI->_inGameDisplay.Get();
  auto* buttonObject = Element(scene, display, "PauseButton", {1, 0}, {1, 0}, {-40, 146}, {110, 110});
  buttonObject->AddComponent<engine::Image>()->sprite = UiIcons::Interface().Find("ButtonRound");
  auto* button = buttonObject->AddComponent<engine::Button>();
  button->pressedColor = {0.75f, 0.8f, 0.9f, 1};
  // Played by finger, a tap a little beside it is still a pause, never a throw of the line (above
  // and below, the top bar's panels and the play are close).
  button->fingerMargin = {30, 10};
  // Two bars: the sign every player reads as pause.
  for (float x : {-17.0f, 17.0f}) {
    auto* bar =
        Element(scene, buttonObject, x < 0 ? "LeftBar" : "RightBar", {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {20, 52});
    auto* image = bar->AddComponent<engine::Image>();
    image->color = INK;
    image->raycastTarget = false;
  }
  buttonObject->SetActive(false);
  pause->_pauseButton = button;

  auto* overlay = Stretched(scene, screensCanvas, "PauseOverlay");
  overlay->AddComponent<engine::Image>()->color = {0.02f, 0.03f, 0.08f, 0.7f};
  auto* panel = Element(scene, overlay, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {720, 660});
  Picture(panel, "PanelDark");
  auto* title = Text(At(scene, panel, "TitleText", 40, 36, 640, 100), "Paused", 64, engine::TextAlign::Center);
  title->color = {1.0f, 0.84f, 0.32f, 1};
  pause->_resumeButton = PauseTextButton(scene, panel, "ResumeButton", "ButtonGreen", 240, "Resume");
  pause->_mainMenuButton = PauseTextButton(scene, panel, "MainMenuButton", "ButtonBlue", 396, "Main menu");
  pause->_settingsButton = PauseTextButton(scene, panel, "SettingsButton", "ButtonBlue", 552, "Settings");
  overlay->SetActive(false);
  pause->_pauseOverlay = overlay;
}

/// The tutorial's words: large, in the sky between the first platforms and the avatar on the start
/// zone (the view shows the same height at every screen shape), on a dark panel so they read over
/// the sky, the platforms or the water. Neither takes the pointer: a tap on the words is the game's.
engine::Label* BuildTutorialText(engine::Scene& scene, GameObject* canvas, const std::string& name = "TutorialDescText",
                                 float heightFromTop = 0.395f) {
  auto* object = Element(scene, canvas, name, {0.5f, heightFromTop}, {0.5f, 0.5f}, {0, 0}, {1120, 116});
  Picture(object, "PanelDark", {1, 1, 1, 0.92f})->raycastTarget = false;
  auto* label = Text(object, "", 64, engine::TextAlign::Center);
  object->SetActive(false);
  return label;
}

/// The notice that saves are failing: a small dark panel in the bottom-left corner, clear of the
/// buttons and of the play's displays, above the screens and popups; it never takes the pointer.
SaveNotice* BuildSaveNotice(engine::Scene& scene, GameObject* canvas) {
  auto* notice = canvas->AddComponent<SaveNotice>();
  auto* panel = Element(scene, canvas, "SaveNoticePanel", {0, 1}, {0, 1}, {24, -20}, {560, 52});
  Picture(panel, "PanelDark", {1, 1, 1, 0.92f})->raycastTarget = false;
  Text(panel, GameTexts::SAVE_FAILED_TEXT, 28, engine::TextAlign::Center, false);
  panel->SetActive(false);
  notice->_notice = panel;
  return notice;
}

template <class Popup>
Popup* BuildPopup(engine::Scene& scene, GameObject* canvas, const std::string& name, bool withDecline) {
  auto* object = Stretched(scene, canvas, name);
  object->AddComponent<engine::CanvasGroup>();
  auto* popup = object->AddComponent<Popup>();
  // The dimmed backdrop around the window takes the clicks beside it.
  auto* area = Stretched(scene, object, "CloseWindowClickableArea");
  area->AddComponent<engine::BackdropImage>()->color = {0.02f, 0.03f, 0.08f, 0.6f};
  auto* areaButton = area->AddComponent<engine::Button>();
  areaButton->pressedColor = areaButton->normalColor;
  popup->_closeWindowClickableArea = areaButton;
  auto* panel = Element(scene, object, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 560});
  Picture(panel, "Panel");
  popup->_popupTitleText = Text(At(scene, panel, "PopupTitleText", 60, 40, 780, 90), "", 56, engine::TextAlign::Center);
  auto* body = Text(At(scene, panel, "PopupBodyText", 70, 150, 760, 210), "", 38, engine::TextAlign::Center, false);
  body->wrap = true;
  popup->_popupBodyText = body;
  // The panel is light: its texts are in dark ink.
  popup->_popupTitleText->color = body->color = {0.17f, 0.13f, 0.33f, 1};
  float confirmX = withDecline ? 190 : 0;
  popup->_confirmButton =
      TextButton(scene, panel, "ConfirmButton", "ButtonGreen", {0.5f, 1}, {confirmX, -100}, {320, 120}, "OK");
  if constexpr (requires { popup->_declineButton; }) {
    popup->_declineButton =
        TextButton(scene, panel, "DeclineButton", "ButtonRed", {0.5f, 1}, {-190, -100}, {320, 120}, "Cancel");
  }
  object->SetActive(false);
  return popup;
}

template <class ScreenType>
void BuildScreen(engine::Scene& scene, GameObject* canvas, const std::string& name) {
  auto* object = Stretched(scene, canvas, name);
  object->AddComponent<engine::Image>()->color = {0.05f, 0.07f, 0.14f, 0.94f};
  object->AddComponent<ScreenType>();
  object->SetActive(false);
}

TestUI* BuildDebugPanel(engine::Scene& scene, GameObject* canvas) {
  auto* object = Stretched(scene, canvas, "TestUI");
  auto* testUI = object->AddComponent<TestUI>();
  auto* toggle = TextButton(scene, object, "SwitchBtn", "ButtonBlue", {0, 1}, {200, -70}, {340, 100}, "TestPanel ON");
  toggle->_text->gameObject().name = "SwitchBtnTxt";
  testUI->_switchBtnTxt = toggle->_text;
  ButtonExtensions::RegisterButton(toggle->Button(), [testUI] { testUI->ChangeVisibiliyStatus(); });
  auto* panel = Element(scene, object, "TestPanel", {0, 1}, {0, 1}, {30, -140}, {400, 540});
  Picture(panel, "PanelDark", {1, 1, 1, 0.95f});
  testUI->_testPanel = panel;
  struct Action {
    const char* name;
    const char* text;
    std::function<void()> run;
  };
  // The amounts are a tester's handful: enough to buy a few things.
  const std::vector<Action> actions{
      {"UnlockAllLevelsButton", "Unlock levels", [testUI] { testUI->UnlockAllLevels(); }},
      {"AddGemsButton", "+100 gems", [testUI] { testUI->AddGems(100); }},
      {"AddArtifactsButton", "+1000 artifacts", [testUI] { testUI->AddArtifacts(1000); }},
      {"AddLifeButton", "+1 life", [testUI] { testUI->AddLife(); }},
  };
  float y = 90;
  for (const auto& action : actions) {
    auto* button = TextButton(scene, panel, action.name, "ButtonBlue", {0.5f, 0}, {0, y}, {340, 100}, action.text);
    ButtonExtensions::RegisterButton(button->Button(), action.run);
    y += 120;
  }
  return testUI;
}

}  // namespace interface_parts

GameInterface BuildGameInterface(engine::Scene& scene, bool showFps, bool showDebugPanel, bool drawingDetailSetting) {
  using namespace interface_parts;
  GameInterface made;
  UiIcons::InstallSpriteLookup(scene.Service<engine::UiSystem>());
  {
    // Components wake once everything is wired, as in a scene loaded from data.
    engine::Scene::Batch batch(scene);
    auto* game = Canvas(scene, "GameCanvas", 0);
    BuildInGameDisplay(scene, game, made);
    made.tutorialText = BuildTutorialText(scene, game);
    // Lower down: at the top of a swing the avatar flies where the other words stand.
    made.releaseHintText = BuildTutorialText(scene, game, "ReleaseHintText", 0.62f);

    auto* screens = Canvas(scene, "ScreensCanvas", 10);
    screens->AddComponent<MenuKeys>();
    BuildMenuScreens(scene, screens, drawingDetailSetting);
    BuildEndWindows(scene, screens);
    BuildPause(scene, game, screens, made);

    auto* popups = Canvas(scene, "PopupsCanvas", 100);
    popups->AddComponent<PopupsCanvas>();
    made.okPopup = BuildPopup<OKPopupWindow>(scene, popups, "OKPopupWindow", false);
    made.yesNoPopup = BuildPopup<YesNoPopupWindow>(scene, popups, "YesNoPopupWindow", true);

    made.saveNotice = BuildSaveNotice(scene, Canvas(scene, "NoticeCanvas", 150));

    made.testUI = BuildDebugPanel(scene, Canvas(scene, "TestUICanvas", 200));
    if (showFps) scene.CreateObject("FPSDisplay")->AddComponent<FPSDisplay>();
  }
  // The debug panel switches itself off when created; only the flag brings it back.
  if (showDebugPanel) made.testUI->gameObject().SetActive(true);
  return made;
}

}  // namespace game
