#include "game/ui/end_windows_setup.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/core/enums.h"
#include "game/ui/boost_ui.h"
#include "game/ui/boosts_window.h"
#include "game/ui/currency_animation_image.h"
#include "game/ui/currency_panel.h"
#include "game/ui/level_completion_condition_ui.h"
#include "game/ui/level_finished_window.h"
#include "game/ui/lives_panel.h"
#include "game/ui/sliced_image.h"
#include "game/ui/stack_active_children.h"
#include "game/ui/ui_icons.h"
#include "game/ui/ui_building.h"
#include "engine/ui/backdrop_image.h"

namespace game {
// The set-up files' helpers share names (Text, Picture, INK) with different looks: each file keeps
// its own in a namespace named after it, so the unity build may put any of them in one unit.
namespace end_windows_parts {

// Short names for the UiBuilding functions. Calls through these pointers must pass every argument,
// as a function pointer carries no defaults. Element takes the anchor in the parent first, then
// the object's own pivot; {0, 0} is the top left in both.
constexpr auto Element = &UiBuilding::Element;
constexpr auto At = &UiBuilding::At;
constexpr auto Stretched = &UiBuilding::Stretched;

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color LIGHT{0.97f, 0.97f, 1.0f, 1};
const Color INK{0.17f, 0.13f, 0.33f, 1};
const Color GOLD{1.0f, 0.78f, 0.25f, 1};
// The game behind shows through, dimmed (drawn from a still dimmed once, see engine::BackdropImage).
const Color BACKDROP{0.02f, 0.03f, 0.08f, 0.7f};
const Color LINE{0.90f, 0.86f, 0.97f, 1};
const Color FAILED_INK{0.72f, 0.16f, 0.20f, 1};

// The level-finished panel, top down: banner, lives and artifacts, distance, condition lines, and
// the buttons (their middle 90 above the bottom, 124 high) with a gap above them.
constexpr float FIRST_CONDITION_LINE_TOP = 330;
constexpr float CONDITION_LINE_HEIGHT = 84;
constexpr float CONDITION_LINE_SPACING = 10;
constexpr float END_REASON_LINE_HEIGHT = 44;
// The gap, the distance from the bottom to the buttons' middle, and half a button's height: 30 +
// 90 + 62 = 182.
constexpr float BUTTONS_ROOM = 30 + 90 + 124 / 2.0f;

/// Placed by its top middle in the parent's top middle.
GameObject* Top(engine::Scene& scene, GameObject* parent, const std::string& name, float x, float y, Vector2 size) {
  return Element(scene, parent, name, {0.5f, 0}, {0.5f, 0}, {x, y}, size);
}

// Sprite and border are looked up under the same name, because a border only fits the picture it
// was measured for. Pointer catching is off by default; the panels, boost tiles and buttons turn
// it on.
engine::Image* Picture(GameObject* object, const std::string& spriteName, bool catchesPointer = false) {
  auto* image = object->AddComponent<SlicedImage>();
  image->sprite = UiIcons::Interface().Find(spriteName);
  image->border = UiIcons::Interface().BorderOf(spriteName);
  image->raycastTarget = catchesPointer;
  return image;
}

// The sprite may be null, as for the condition lines and boost tiles, which get no picture here.
// The icon is no raycast target, so a press on it goes to what lies beneath, such as a tile.
engine::Image* Icon(GameObject* object, engine::UiSpritePtr sprite) {
  auto* image = object->AddComponent<engine::Image>();
  image->sprite = std::move(sprite);
  image->raycastTarget = false;
  return image;
}

// Wrapping is off, so a long text is not broken into lines; box and font size have to be chosen to
// fit the longest one.
engine::Label* Text(GameObject* object, const std::string& text, float size, Color color,
                    engine::TextAlign align = engine::TextAlign::Center) {
  auto* label = object->AddComponent<engine::Label>();
  label->text = text;
  label->fontSize = size;
  label->bold = true;
  label->alignment = align;
  label->verticalAlignment = engine::TextVAlign::Middle;
  label->wrap = false;
  label->color = color;
  return label;
}

// Placed by its centre from the parent's bottom middle: a y of -90 with a height of 124 leaves 28
// free below the button.
engine::Button* TextButton(engine::Scene& scene, GameObject* parent, const std::string& name, const std::string& look,
                           Vector2 position, Vector2 size, const std::string& text) {
  auto* object = Element(scene, parent, name, {0.5f, 1}, {0.5f, 0.5f}, position, size);
  Picture(object, look, true);
  auto* button = object->AddComponent<engine::Button>();
  // The pressed look is found by name, so a look such as "ButtonGreen" needs a
  // "ButtonGreenPressed" beside it.
  button->pressedSprite = UiIcons::Interface().Find(look + "Pressed");
  button->disabledSprite = UiIcons::Interface().Find("ButtonGrey");
  // The font follows the button's height: 124 * 0.38 is about 47.
  Text(Stretched(scene, object, "Text"), text, size.y * 0.38f, LIGHT);
  return button;
}

/// The window's object: a canvas group over a dimmed backdrop that keeps taps from the game.
GameObject* WindowRoot(engine::Scene& scene, GameObject* canvas, const std::string& name) {
  auto* root = Stretched(scene, canvas, name);
  root->AddComponent<engine::CanvasGroup>();
  auto* backdrop = Stretched(scene, root, "Backdrop");
  backdrop->AddComponent<engine::BackdropImage>()->color = BACKDROP;
  return root;
}

/// A small bar with an icon at its left end and a value, as in the top bar.
GameObject* ValuePanel(engine::Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor,
                       Vector2 position, const std::string& iconName, engine::Image*& icon, engine::Label*& value) {
  // The icon is centred 8 inside the left edge, so at 96 wide it reaches from -40 to 56, and the
  // text starts right after it at 58. Both are handed back through the reference parameters for
  // the caller to connect to its own panel component.
  auto* object = Element(scene, parent, name, anchor, {0.5f, 0}, position, {240, 78});
  object->AddComponent<engine::Image>()->sprite = UiIcons::Interface().Find("TopBarPanel");
  icon = Icon(Element(scene, object, iconName + "Icon", {0, 0.5f}, {0.5f, 0.5f}, {8, 0}, {96, 96}),
              UiIcons::LoadIcon(iconName));
  value = Text(Element(scene, object, "ValueText", {0, 0}, {0, 0}, {58, 0}, {166, 78}), "0", 38, LIGHT);
  return object;
}

LevelCompletionConditionUI* ConditionLine(engine::Scene& scene, GameObject* column, int number) {
  auto* object = Element(scene, column, "ConditionsUI" + std::to_string(number), {0, 0}, {0, 0}, {0, 0},
                         {760, CONDITION_LINE_HEIGHT});
  // Rounded all round: a tab's flat foot reads as a row cut off at the bottom.
  Picture(object, "ButtonGrey")->color = LINE;
  auto* line = object->AddComponent<LevelCompletionConditionUI>();
  line->_icon = Icon(Element(scene, object, "Icon", {0, 0.5f}, {0, 0.5f}, {18, 0}, {72, 72}), nullptr);
  line->_valueText = Text(Element(scene, object, "ValueText", {0, 0}, {0, 0}, {110, 0}, {420, 84}), "", 40, INK,
                          engine::TextAlign::Left);
  auto mark = [&](const std::string& name, const std::string& look, const std::string& text) {
    auto* markObject = Element(scene, object, name, {1, 0.5f}, {1, 0.5f}, {-14, 0}, {200, 64});
    Picture(markObject, look);
    Text(Stretched(scene, markObject, "Text"), text, 30, LIGHT);
    markObject->SetActive(false);
    return markObject;
  };
  line->_completedIcon = mark("CompletedIcon", "ButtonGreen", "Done");
  line->_failedIcon = mark("FailedIcon", "ButtonRed", "Missed");
  object->SetActive(false);
  return line;
}

LevelFinishedWindow* BuildLevelFinishedWindow(engine::Scene& scene, GameObject* canvas) {
  auto* root = WindowRoot(scene, canvas, "LevelFinishedWindow");
  auto* window = root->AddComponent<LevelFinishedWindow>();
  // In campaign the panel holds one condition line above the buttons and grows by a line for each
  // further condition; a free run shows the distance only.
  window->_campaignModeWindowHeight = FIRST_CONDITION_LINE_TOP + CONDITION_LINE_HEIGHT + BUTTONS_ROOM;
  window->_extraConditionLineHeight = CONDITION_LINE_HEIGHT + CONDITION_LINE_SPACING;
  window->_freeRunModeWindowHeight = 480;

  auto* panel =
      Element(scene, root, "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {1000, window->_campaignModeWindowHeight});
  Picture(panel, "Panel", true);
  window->_window = panel->GetComponent<engine::RectTransform>();

  // The title on a banner across the panel's top edge.
  auto* banner = Top(scene, panel, "TitleBanner", 0, -56, {700, 120});
  Picture(banner, "ButtonBlue");
  window->_titleText = Text(Stretched(scene, banner, "TitleText"), "", 60, LIGHT);

  engine::Image* icon = nullptr;
  engine::Label* value = nullptr;
  auto* lives = ValuePanel(scene, panel, "LivesPanel", {0, 0}, {190, 96}, "Lives", icon, value);
  auto* livesPanel = lives->AddComponent<LivesPanel>();
  icon->gameObject().name = "HeartIcon";
  value->gameObject().name = "LivesText";
  livesPanel->_heartIcon = icon;
  livesPanel->_livesText = value;
  window->_livesPanel = livesPanel;

  auto* artifacts = ValuePanel(scene, panel, "CurrencyPanel", {1, 0}, {-190, 96}, "Artifacts", icon, value);
  auto* currencyPanel = artifacts->AddComponent<CurrencyPanel>();
  currencyPanel->_currencyViewData.CurrencyType = CurrencyType::Artifacts;
  currencyPanel->_currencyViewData.CurrencyIcon = icon;
  currencyPanel->_currencyViewData.CurrencyValueText = value;
  // The icons land on the panel's artifact.
  window->_currencyPanel = icon->gameObject().GetComponent<engine::RectTransform>();

  auto* distance = Top(scene, panel, "TotalDistanceText", 0, 196, {520, 110});
  window->_totalDistanceText = Text(distance, "", 96, INK);
  // Turned, it reaches 62 above and below its middle: clear of the artifacts panel above it.
  auto* badge = Element(scene, panel, "NewBestGO", {0.5f, 0}, {0.5f, 0.5f}, {330, 250}, {240, 76});
  Picture(badge, "ButtonRed");
  Text(Stretched(scene, badge, "Text"), "New best!", 34, GOLD);
  badge->transform().SetLocalRotation(12);
  window->_newBestGO = badge;
  // A free run has no lives panel: its record takes that place.
  auto* best = Element(scene, panel, "BestDistanceText", {0, 0}, {0.5f, 0}, {190, 96}, {320, 78});
  window->_bestDistanceText = Text(best, "", 40, INK);
  best->SetActive(false);

  auto* column = Top(scene, panel, "ConditionsUIs", 0, FIRST_CONDITION_LINE_TOP,
                     {760, 4 * CONDITION_LINE_HEIGHT + 4 * CONDITION_LINE_SPACING + END_REASON_LINE_HEIGHT});
  column->AddComponent<StackActiveChildren>()->spacing = CONDITION_LINE_SPACING;
  // First in the column, above the goals: what ended a failed level. The panel grows by its line.
  auto* reason = Element(scene, column, "EndReasonText", {0, 0}, {0, 0}, {0, 0}, {760, END_REASON_LINE_HEIGHT});
  window->_endReasonText = Text(reason, "", 36, FAILED_INK);
  window->_endReasonLineHeight = END_REASON_LINE_HEIGHT + CONDITION_LINE_SPACING;
  reason->SetActive(false);
  for (int i = 1; i <= 4; ++i) window->_conditionsUIs.push_back(ConditionLine(scene, column, i));

  window->_mainMenuButton =
      TextButton(scene, panel, "MainMenuButton", "ButtonBlue", {-230, -90}, {400, 124}, "Main menu");
  window->_tryAgainButton =
      TextButton(scene, panel, "TryAgainButton", "ButtonGreen", {230, -90}, {400, 124}, "Try again");
  window->_nextLevelButton =
      TextButton(scene, panel, "NextLevelButton", "ButtonGreen", {230, -90}, {400, 124}, "Next level");

  auto* flying = Element(scene, root, "CurrencyAnimationImageTemplate", {0, 0}, {0.5f, 0.5f}, {0, 0}, {96, 96});
  auto* flyingIcon = Icon(flying, UiIcons::LoadIcon("Artifacts"));
  flying->AddComponent<CurrencyAnimationImage>()->_currencyImage = flyingIcon;
  flying->SetActive(false);
  window->_currencyAnimationImageTemplate = flying->GetComponent<CurrencyAnimationImage>();

  root->SetActive(false);
  return window;
}

BoostsWindow* BuildBoostsWindow(engine::Scene& scene, GameObject* canvas) {
  auto* root = WindowRoot(scene, canvas, "BoostsWindow");
  auto* window = root->AddComponent<BoostsWindow>();
  auto* panel = Element(scene, root, "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {1360, 760});
  Picture(panel, "PanelDark", true);
  auto* banner = Top(scene, panel, "TitleBanner", 0, -56, {760, 120});
  Picture(banner, "ButtonBlue");
  Text(Stretched(scene, banner, "TitleText"), "Pick a boost", 60, LIGHT);
  window->_hintText = Text(Top(scene, panel, "HintText", 0, 84, {1200, 60}), BoostsWindow::OfferText(), 36, LIGHT);

  const BoostType boosts[] = {BoostType::BouncyPlatform, BoostType::ExtraRopes, BoostType::SlowMotion};
  float x = -420;
  int number = 1;
  for (BoostType boost : boosts) {
    auto* object = Top(scene, panel, "BoostUI" + std::to_string(number++), x, 170, {360, 420});
    x += 420;
    Picture(object, "Panel", true);
    object->AddComponent<engine::CanvasGroup>();
    auto* tile = object->AddComponent<BoostUI>();
    tile->_boostType = boost;
    tile->_boostUnselectedFrame = UiIcons::Interface().Find("Panel");
    tile->_boostSelectedFrame = UiIcons::Interface().Find("ButtonGreen");
    tile->_icon = Icon(Top(scene, object, "Icon", 0, 36, {160, 160}), nullptr);
    // Inside the tile's frame with a margin: the longest name must not touch its edges.
    tile->_nameText = Text(Top(scene, object, "NameText", 0, 210, {300, 70}), "", 30, INK);
    auto* tag = Top(scene, object, "PriceTag", 0, 300, {200, 80});
    Picture(tag, "ButtonBlue");
    tile->_activationCostText = Text(Stretched(scene, tag, "ActivationCostText"), "", 40, LIGHT);
    window->_boostsUI.push_back(tile);
  }
  window->_continueButton = TextButton(scene, panel, "ContinueButton", "ButtonGreen", {0, -90}, {440, 124}, "Continue");
  root->SetActive(false);
  return window;
}

}  // namespace end_windows_parts

EndWindows BuildEndWindows(engine::Scene& scene, engine::GameObject* screensCanvas) {
  using namespace end_windows_parts;
  EndWindows made;
  made.boostsWindow = BuildBoostsWindow(scene, screensCanvas);
  made.levelFinishedWindow = BuildLevelFinishedWindow(scene, screensCanvas);
  return made;
}

}  // namespace game
