#include "game/ui/menus_setup.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_sheet.h"
#include "engine/ui/backdrop_image.h"
#include "game/core/constants.h"
#include "game/ui/button_with_currency_cost.h"
#include "game/ui/button_with_text.h"
#include "game/ui/flow_active_children.h"
#include "game/ui/level_selection_screen.h"
#include "game/ui/level_ui.h"
#include "game/gameplay/daily_run.h"
#include "game/ui/main_menu_screen.h"
#include "game/ui/settings_screen.h"
#include "game/ui/no_lives_window.h"
#include "game/ui/shop_item_ui.h"
#include "game/ui/shop_screen.h"
#include "game/ui/skill_ui.h"
#include "game/ui/skills_screen.h"
#include "game/ui/sliced_image.h"
#include "game/ui/start_screen.h"
#include "game/ui/ui_icons.h"
#include "game/ui/ui_building.h"

namespace game {
// Named, not unnamed: see end_windows_setup.cpp.
namespace menus_parts {

constexpr auto Element = &UiBuilding::Element;
constexpr auto At = &UiBuilding::At;
constexpr auto Stretched = &UiBuilding::Stretched;

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Align = engine::TextAlign;

const Color INK{0.96f, 0.97f, 1.0f, 1};
const Color SOFT_INK{0.78f, 0.84f, 0.96f, 1};
const Color GOLD{1.0f, 0.84f, 0.32f, 1};
// Text on the light cards and tabs.
const Color CARD_INK{0.2f, 0.13f, 0.36f, 1};
// Under the menus the live world shows through, dimmed.
const Color DIM{0.04f, 0.06f, 0.13f, 0.96f};
// The top bar's strip stays clear so its panels can toggle the shop.
constexpr float TOP_BAR = 130;

/// Centred on a point of the parent given in its own units from the top-left.
GameObject* Centered(engine::Scene& scene, GameObject* parent, const std::string& name, float x, float y, float w,
                     float h) {
  return Element(scene, parent, name, {0, 0}, {0.5f, 0.5f}, {x, y}, {w, h});
}

/// The 1920-wide reference layout, centred on a screen of any width and as tall as `screen`: a
/// screen wider than 16:9 shows the same layout with more of the world at its sides.
GameObject* Content(engine::Scene& scene, GameObject* screen) {
  auto* object = scene.CreateObject("Content", screen);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0.5f, 0};
  rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 0};
  rect->sizeDelta = {1920, 0};
  return object;
}

engine::Image* Picture(GameObject* object, const std::string& spriteName, Color color = {1, 1, 1, 1}) {
  auto* image = object->AddComponent<SlicedImage>();
  image->sprite = UiIcons::Interface().Find(spriteName);
  image->border = UiIcons::Interface().BorderOf(spriteName);
  image->color = color;
  return image;
}

/// The held world behind a menu, dimmed: one still while the screen is shown, so the world is not
/// drawn and blended under it every frame.
engine::Image* Backdrop(GameObject* object, Color color) {
  auto* image = object->AddComponent<engine::BackdropImage>();
  image->color = color;
  image->frozenWhileShown = true;
  return image;
}

engine::Image* Icon(GameObject* object, engine::UiSpritePtr sprite) {
  auto* image = object->AddComponent<engine::Image>();
  image->sprite = std::move(sprite);
  image->raycastTarget = false;
  return image;
}

engine::Label* Text(GameObject* object, const std::string& text, float size, Align align, bool bold = true,
                    Color color = INK) {
  auto* label = object->AddComponent<engine::Label>();
  label->text = text;
  label->fontSize = size;
  label->bold = bold;
  label->alignment = align;
  label->verticalAlignment = engine::TextVAlign::Middle;
  label->wrap = false;
  label->color = color;
  return label;
}

engine::Button* MakeButton(GameObject* object, const std::string& look) {
  Picture(object, look);
  auto* button = object->AddComponent<engine::Button>();
  button->pressedSprite = UiIcons::Interface().Find(look + "Pressed");
  button->disabledSprite = UiIcons::Interface().Find("ButtonGrey");
  // The grey picture is the disabled look; see-through, it would show the card beneath.
  button->disabledColor = {1, 1, 1, 1};
  return button;
}

/// A sprite-swap button with a centred label.
engine::Button* TextButton(engine::Scene& scene, GameObject* parent, const std::string& name, const std::string& look,
                           float x, float y, Vector2 size, const std::string& text) {
  auto* object = Centered(scene, parent, name, x, y, size.x, size.y);
  auto* button = MakeButton(object, look);
  // A plain label: a ButtonWithText would take over the click listeners when it wakes.
  Text(Stretched(scene, object, "Text"), text, size.y * 0.38f, Align::Center);
  return button;
}

/// A round button with one of the sheet's icons and a caption beneath.
engine::Button* RoundButton(engine::Scene& scene, GameObject* parent, const std::string& name, const std::string& icon,
                            float x, float y, const std::string& caption = "") {
  auto* object = Centered(scene, parent, name, x, y, 120, 120);
  object->AddComponent<engine::Image>()->sprite = UiIcons::Interface().Find("ButtonRound");
  auto* button = object->AddComponent<engine::Button>();
  button->pressedColor = {0.75f, 0.8f, 0.9f, 1};
  Icon(Centered(scene, object, "Icon", 60, 60, 80, 80), UiIcons::Interface().Find(icon));
  if (!caption.empty()) Text(At(scene, object, "Caption", -60, 124, 240, 44), caption, 30, Align::Center);
  return button;
}

/// A price button: a label on the left, the currency icon and the price on the right.
ButtonWithCurrencyCost* PriceButton(engine::Scene& scene, GameObject* parent, const std::string& name, float x, float y,
                                    Vector2 size, const std::string& caption, CurrencyType currency) {
  auto* object = Centered(scene, parent, name, x, y, size.x, size.y);
  MakeButton(object, "ButtonGreen");
  auto* widget = object->AddComponent<ButtonWithCurrencyCost>();
  float font = size.y * (caption.empty() ? 0.36f : 0.3f);
  float priceWidth = caption.empty() ? size.x - 110 : size.x * 0.42f;
  if (!caption.empty())
    widget->_text =
        Text(At(scene, object, "Text", 24, 0, size.x - priceWidth - 100, size.y), caption, font, Align::Left);
  float icon = std::min(72.0f, size.y - 20);
  widget->_currencyViewData.CurrencyType = currency;
  widget->_currencyViewData.CurrencyIcon =
      Icon(At(scene, object, "CurrencyIcon", size.x - priceWidth - 64, (size.y - icon) / 2, icon, icon),
           UiIcons::LoadIcon(Enums::GetEnumName(currency)));
  widget->_currencyViewData.CurrencyValueText =
      Text(At(scene, object, "CurrencyValueText", size.x - priceWidth, 0, priceWidth - 24, size.y), "", font,
           caption.empty() ? Align::Center : Align::Right);
  return widget;
}

/// A full menu screen under the top bar: the dimmed world, a header with a title and a back button;
/// `root` is set to its centred content area.
template <class ScreenType>
ScreenType* MenuScreen(engine::Scene& scene, GameObject* canvas, const std::string& name, const std::string& title,
                       GameObject*& root) {
  auto* screenObject = scene.CreateObject(name, canvas);
  auto* rect = screenObject->AddComponent<engine::RectTransform>();
  rect->Stretch();
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {0, -TOP_BAR};
  Backdrop(screenObject, DIM);
  auto* screen = screenObject->AddComponent<ScreenType>();
  // The header runs the screen's whole width, with the back button at its left end.
  // As tall as the round back button, which lies whole on it.
  auto* header = Element(scene, screenObject, "Header", {0, 0}, {0.5f, 0}, {0, 0}, {0, 120});
  header->GetComponent<engine::RectTransform>()->anchorMax = {1, 0};
  Picture(header, "PanelDark", {1, 1, 1, 0.95f})->raycastTarget = false;
  Text(Stretched(scene, header, "TitleText"), title, 60, Align::Center, true, GOLD);
  screen->_backButton = RoundButton(scene, screenObject, "BackButton", "IconBack", 90, 60);
  root = Content(scene, screenObject);
  screenObject->SetActive(false);
  return screen;
}

StartScreen* BuildStartScreen(engine::Scene& scene, GameObject* canvas) {
  auto* screenObject = Stretched(scene, canvas, "StartScreen");
  Backdrop(screenObject, {0.04f, 0.06f, 0.13f, 0.7f});
  auto* screen = screenObject->AddComponent<StartScreen>();
  auto* root = Content(scene, screenObject);
  Icon(Centered(scene, root, "TitleLogo", 960, 330, 900, 240), UiIcons::Interface().Find("Title"));
  Text(Centered(scene, root, "TaglineText", 960, 500, 1400, 60), "Hold to throw the line, release to fly", 40,
       Align::Center, false, SOFT_INK);
  screen->_startButton = TextButton(scene, root, "StartButton", "ButtonGreen", 960, 700, {560, 160}, "PLAY");
  // Placed by its share of the height: the view shows the same stretch of the world at every
  // shape, so on a taller screen a fixed offset from the top would put it over the avatar.
  auto* start = screen->_startButton->gameObject().GetComponent<engine::RectTransform>();
  start->anchorMin = start->anchorMax = {0.5f, 700 / 1080.0f};
  start->anchoredPosition = {0, 0};
  screenObject->SetActive(false);
  return screen;
}

MainMenuScreen* BuildMainMenu(engine::Scene& scene, GameObject* canvas) {
  auto* screenObject = scene.CreateObject("MainMenuScreen", canvas);
  auto* rect = screenObject->AddComponent<engine::RectTransform>();
  rect->Stretch();
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {0, -TOP_BAR};
  Backdrop(screenObject, {0.04f, 0.06f, 0.13f, 0.55f});
  auto* menu = screenObject->AddComponent<MainMenuScreen>();
  auto* root = Content(scene, screenObject);
  Icon(Centered(scene, root, "TitleLogo", 960, 170, 900, 240), UiIcons::Interface().Find("Title"));
  menu->_freeRunButton = TextButton(scene, root, "FreeRunButton", "ButtonGreen", 660, 470, {560, 170}, "Free Run");
  menu->_campaignButton = TextButton(scene, root, "CampaignButton", "ButtonBlue", 1260, 470, {560, 170}, "Campaign");
  menu->_shopButton = RoundButton(scene, root, "ShopButton", "IconShop", 820, 680, "Shop");
  menu->_skillsButton = RoundButton(scene, root, "SkillsButton", "IconSkills", 1100, 680, "Skills");
  menu->_dailyRunButton =
      TextButton(scene, root, "DailyRunButton", "ButtonBlue", 300, 760, {480, 120}, DailyRun::BUTTON_TEXT);
  menu->_dailyBestText = Text(Centered(scene, root, "DailyBestText", 300, 850, 560, 50), "", 34, Align::Center);
  menu->_dailyCountdownText =
      Text(Centered(scene, root, "DailyCountdownText", 300, 898, 560, 46), "", 30, Align::Center, false, SOFT_INK);
  // The gear in the corner, where players look for it.
  menu->_settingsButton = RoundButton(scene, root, "SettingsButton", "IconSettings", 1830, 90);
  auto* income = TextButton(scene, root, "DoubleArtifactsIncomeButton", "ButtonGreen", 1620, 850, {480, 120}, "");
  auto* incomeText = income->gameObject().FindChild("Text")->GetComponent<engine::Label>();
  incomeText->text = MainMenuScreen::AD_LOADING_TEXT;
  incomeText->fontSize = 38;
  menu->_doubleArtifactsIncomeButton = income;
  auto* timeLeft = Centered(scene, root, "DoubleIncomeTimeLeft", 1620, 850, 480, 120);
  auto* timeLeftShade = timeLeft->AddComponent<engine::Image>();
  timeLeftShade->color = {0.04f, 0.06f, 0.13f, 0.75f};
  timeLeftShade->raycastTarget = false;
  menu->_doubleIncomeTimeLeftText = Text(timeLeft, "", 40, Align::Center);
  timeLeft->SetActive(false);
  menu->_doubleArtifactsIncomeText = incomeText;
  // Until the advert network says otherwise, there is nothing to show.
  income->interactable = false;
  screenObject->SetActive(false);
  return menu;
}

LevelUI* BuildLevelTemplate(engine::Scene& scene, GameObject* list) {
  auto* entry = At(scene, list, "LevelUITemplate", 0, 0, 820, LevelUI::INITIAL_HEIGHT);
  auto* frame = entry->AddComponent<SlicedImage>();
  // The state frames share one 9-slice border; the sprite itself comes with each refresh.
  static const engine::UiSheet states = engine::UiSheet::Load("Icons/LevelStates.json");
  frame->border = states.BorderOf("FrameLocked");
  frame->raycastTarget = false;
  auto* ui = entry->AddComponent<LevelUI>();
  ui->_levelUIFrame = frame;
  ui->_levelStateIcon = Icon(At(scene, entry, "LevelStateIcon", 30, 27, 96, 96), nullptr);
  ui->_levelIDText = Text(At(scene, entry, "LevelIDText", 140, 20, 110, 110), "1", 72, Align::Center, true, GOLD);
  auto* locked = Text(At(scene, entry, "LevelLockedDescText", 140, 0, 660, 150), "", 34, Align::Center);
  ui->_levelLockedDescText = locked;
  auto* goals = Text(At(scene, entry, "LevelUnlockedDescText", 270, 36, 520, 150), "", 40, Align::Left, false);
  goals->wrap = true;
  goals->verticalAlignment = engine::TextVAlign::Top;
  ui->_levelUnlockedDescText = goals;
  auto* play = Element(scene, entry, "LevelUIButton", {1, 1}, {1, 1}, {-28, -28}, {300, 110});
  auto* button = MakeButton(play, "ButtonGreen");
  Icon(At(scene, play, "Icon", 34, 15, 80, 80), UiIcons::Interface().Find("IconPlay"));
  Text(At(scene, play, "Text", 110, 0, 170, 110), "Play", 44, Align::Center);
  ui->_levelUIButton = button;
  entry->SetActive(false);
  return ui;
}

LevelSelectionScreen* BuildLevelSelection(engine::Scene& scene, GameObject* canvas) {
  GameObject* root = nullptr;
  auto* screen = MenuScreen<LevelSelectionScreen>(scene, canvas, "LevelSelectionScreen", "Campaign", root);
  // Two columns of five: four short entries and one tall one fit the height.
  // Two columns of five, drawn at 0.82: four short entries and the tall one fit a column.
  auto* list = At(scene, root, "LevelsList", 282, 150, 1652, 960);
  auto* flow = list->AddComponent<FlowActiveChildren>();
  flow->horizontal = false;
  flow->spacing = 12;
  flow->extent = 960;
  list->transform().SetLocalScale({0.82f, 0.82f, 1});
  screen->_levelUITemplate = BuildLevelTemplate(scene, list);
  return screen;
}

SkillUI* BuildSkillTemplate(engine::Scene& scene, GameObject* list) {
  auto* card = At(scene, list, "SkillUITemplate", 0, 0, 280, 560);
  auto* ui = card->AddComponent<SkillUI>();
  auto* frame = static_cast<SlicedImage*>(Picture(card, "SkillCard"));
  // The header, the round icon well and the pips beneath it keep their shape; only the plain
  // lower part stretches.
  frame->border[1] = 280;
  frame->raycastTarget = false;
  ui->_frameImage = frame;
  ui->_titleText = Text(At(scene, card, "TitleText", 16, 8, 248, 66), "", 28, Align::Center);
  ui->_skillIcon = Icon(At(scene, card, "SkillIcon", 92, 112, 96, 96), nullptr);
  // Under the well, one pip per level the skill has (five at most), centred.
  auto* pips = At(scene, card, "LevelPips", 16, 239, 248, 26);
  auto* row = pips->AddComponent<FlowActiveChildren>();
  row->spacing = 10;
  row->extent = 248;
  for (int i = 0; i < 5; ++i)
    ui->_levelPips.emplace_back(
        Icon(At(scene, pips, "Pip" + std::to_string(i), 0, 0, 26, 26), UiIcons::Interface().Find("PipOff")));
  auto* desc = Text(At(scene, card, "SkillDescText", 16, 276, 248, 66), "", 26, Align::Center, true, CARD_INK);
  desc->wrap = true;
  ui->_skillDescText = desc;
  ui->_levelText = Text(At(scene, card, "LevelText", 16, 342, 248, 42), "", 32, Align::Center, true, CARD_INK);
  ui->_upgradeSkillButton =
      PriceButton(scene, card, "UpgradeSkillButton", 140, 426, {236, 76}, "", CurrencyType::Artifacts);
  ui->_activateSkillButton = TextButton(scene, card, "ActivateSkillButton", "ButtonBlue", 140, 503, {190, 62}, "ON");
  ui->_deactivateSkillButton =
      TextButton(scene, card, "DeactivateSkillButton", "ButtonRed", 140, 503, {190, 62}, "OFF");
  card->SetActive(false);
  return ui;
}

SkillsScreen* BuildSkills(engine::Scene& scene, GameObject* canvas) {
  GameObject* root = nullptr;
  auto* screen = MenuScreen<SkillsScreen>(scene, canvas, "SkillsScreen", "Skills", root);
  auto* list = At(scene, root, "SkillsList", 60, 150, 1800, 560);
  list->AddComponent<FlowActiveChildren>()->extent = 1800;
  screen->_skillUITemplate = BuildSkillTemplate(scene, list);
  auto* none = Centered(scene, root, "NoSkillsText", 960, 420, 1400, 120);
  Text(none, "No skills yet: draw your first one!", 48, Align::Center, false, SOFT_INK);
  screen->_noSkillsText = none;
  screen->_drawNewSkillButton =
      PriceButton(scene, root, "DrawNewSkillButton", 960, 820, {680, 130}, "Draw a skill", CurrencyType::Artifacts);
  return screen;
}

/// One row of the settings: its name on the left, then an on/off button, then (for a volume) minus,
/// the bar and plus. A short toggle may stand `shift` further right, beside another on the same row.
void SettingsRow(engine::Scene& scene, GameObject* root, const std::string& name, const std::string& title, float y,
                 engine::Ref<engine::Button>& toggle, engine::Ref<engine::Label>& toggleText, Vector2 toggleSize,
                 float shift = 0) {
  Text(At(scene, root, name + "Title", 300 + shift, y - 50, 440, 100), title, 50, Align::Left, true, INK);
  auto* button =
      TextButton(scene, root, name + "ToggleButton", "ButtonBlue", 780 + shift + toggleSize.x / 2, y, toggleSize, "");
  toggle = button;
  toggleText = button->gameObject().FindChild("Text")->GetComponent<engine::Label>();
}

void VolumeControls(engine::Scene& scene, GameObject* root, const std::string& name, float y,
                    engine::Ref<engine::Button>& down, engine::Ref<engine::Button>& up,
                    engine::Ref<engine::Slider>& bar) {
  down = TextButton(scene, root, name + "DownButton", "ButtonBlue", 1120, y, {110, 110}, "-");
  auto* track = At(scene, root, name + "VolumeBar", 1200, y - 22, 420, 44);
  auto* slider = track->AddComponent<engine::Slider>();
  slider->color = {0.1f, 0.12f, 0.22f, 1};
  slider->fillColor = GOLD;
  bar = slider;
  up = TextButton(scene, root, name + "UpButton", "ButtonBlue", 1700, y, {110, 110}, "+");
}

SettingsScreen* BuildSettings(engine::Scene& scene, GameObject* canvas, bool drawingDetail) {
  GameObject* root = nullptr;
  auto* screen = MenuScreen<SettingsScreen>(scene, canvas, "SettingsScreen", "Settings", root);
  // Rows 140 apart, so six settings fit under the title bar on a 16:9 screen.
  SettingsRow(scene, root, "Sound", "Sound", 270, screen->_soundToggleButton, screen->_soundToggleText, {240, 110});
  VolumeControls(scene, root, "Sound", 270, screen->_soundDownButton, screen->_soundUpButton, screen->_soundVolumeBar);
  SettingsRow(scene, root, "Music", "Music", 410, screen->_musicToggleButton, screen->_musicToggleText, {240, 110});
  VolumeControls(scene, root, "Music", 410, screen->_musicDownButton, screen->_musicUpButton, screen->_musicVolumeBar);
  SettingsRow(scene, root, "FrameRate", "Frame rate", 550, screen->_frameRateButton, screen->_frameRateText,
              {420, 110});
  Text(At(scene, root, "FrameRateHintText", 300, 615, 1400, 60),
       "On a display faster than 60 Hz: 60 frames a second, or one frame per refresh", 32, Align::Left, false,
       SOFT_INK);
  SettingsRow(scene, root, "Ghost", "Show ghost", 740, screen->_ghostToggleButton, screen->_ghostToggleText,
              {240, 110});
  if (drawingDetail) {
    // Beside the ghost's row: the picture's detail, where the host offers the choice.
    Text(At(scene, root, "DrawingTitle", 1110, 690, 300, 100), "Picture", 50, Align::Left, true, INK);
    auto* button = TextButton(scene, root, "DrawingToggleButton", "ButtonBlue", 1380 + 210, 740, {420, 110}, "");
    screen->_drawingButton = button;
    screen->_drawingText = button->gameObject().FindChild("Text")->GetComponent<engine::Label>();
  }
  SettingsRow(scene, root, "Vibration", "Vibration", 870, screen->_vibrationToggleButton, screen->_vibrationToggleText,
              {240, 110});
  SettingsRow(scene, root, "ReduceMotion", "Reduce motion", 870, screen->_reduceMotionToggleButton,
              screen->_reduceMotionToggleText, {240, 110}, 800);
  return screen;
}

ShopItemUI* BuildShopEntry(engine::Scene& scene, GameObject* parent, const std::string& name, bool priced) {
  auto* entry = At(scene, parent, name, 0, 0, 380, 520);
  Picture(entry, "PanelDark")->raycastTarget = false;
  auto* ui = entry->AddComponent<ShopItemUI>();
  ui->_icon = Icon(Centered(scene, entry, "Icon", 190, 150, 160, 160), nullptr);
  // Clear of the frame by a margin: the longest offer text must not touch its edges.
  auto* desc = Text(At(scene, entry, "OfferDescText", 40, 250, 300, 110), "", 34, Align::Center);
  desc->wrap = true;
  ui->_offerDescText = desc;
  if (priced) {
    ui->_buyButton = PriceButton(scene, entry, "BuyButton", 190, 420, {300, 110}, "", CurrencyType::Gems);
  } else {
    auto* buy = TextButton(scene, entry, "BuyPremiumButton", "ButtonGreen", 190, 420, {300, 110}, "Get");
    engine::Ref<ShopItemUI> self(ui);
    buy->onClick.Add([self] {
      if (self) self->BuyPremiumItem();
    });
  }
  return ui;
}

ShopScreen* BuildShop(engine::Scene& scene, GameObject* canvas) {
  GameObject* root = nullptr;
  auto* shop = MenuScreen<ShopScreen>(scene, canvas, "ShopScreen", "Shop", root);
  const char* tabs[] = {"Items", "Gems"};
  for (int i = 0; i < 2; ++i) {
    auto* tab = Centered(scene, root, "ShopTypeButton" + std::to_string(i), 830 + 260.0f * i, 175, 240, 90);
    Picture(tab, "TabOff");
    auto* button = tab->AddComponent<engine::Button>();
    // The open tab is the one that cannot be pressed: it wears the lit look.
    button->disabledSprite = UiIcons::Interface().Find("TabOn");
    button->disabledColor = {1, 1, 1, 1};
    Text(Stretched(scene, tab, "Text"), tabs[i], 38, Align::Center, true, CARD_INK);
    shop->_shopTypeButtons.emplace_back(button);
  }
  auto* misc = At(scene, root, "MiscShopView", 0, 250, 1920, 560);
  misc->AddComponent<FlowActiveChildren>()->extent = 1920;
  shop->_miscShopView = misc;
  auto* entry = BuildShopEntry(scene, misc, "ShopItemUITemplate", true);
  entry->gameObject().SetActive(false);
  shop->_shopItemUITemplate = entry;
  auto* premium = At(scene, root, "PremiumShopView", 0, 250, 1920, 560);
  premium->AddComponent<FlowActiveChildren>()->extent = 1920;
  shop->_premiumShopView = premium;
  // As many as the authored premium offers.
  for (int i = 0; i < 3; ++i)
    shop->_premiumShopItemsUI.emplace_back(
        BuildShopEntry(scene, premium, "PremiumShopItemUI" + std::to_string(i), false));
  premium->SetActive(false);
  return shop;
}

NoLivesWindow* BuildNoLivesWindow(engine::Scene& scene, GameObject* canvas) {
  auto* root = Stretched(scene, canvas, "NoLivesWindow");
  root->AddComponent<engine::CanvasGroup>();
  auto* window = root->AddComponent<NoLivesWindow>();
  Stretched(scene, root, "Backdrop")->AddComponent<engine::BackdropImage>()->color = {0.02f, 0.03f, 0.08f, 0.6f};
  auto* panel = Element(scene, root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 600});
  Picture(panel, "PanelDark");
  Text(At(scene, panel, "TitleText", 60, 40, 780, 90), "Out of lives!", 60, Align::Center, true, GOLD);
  Icon(Centered(scene, panel, "HeartIcon", 450, 200, 96, 96), UiIcons::LoadIcon("Lives"));
  Text(At(scene, panel, "NextLifeText", 60, 260, 780, 60), "Next life in", 38, Align::Center, false, SOFT_INK);
  window->_livesTimerText = Text(At(scene, panel, "LivesTimerText", 60, 320, 780, 90), "00:00", 64, Align::Center);
  window->_okButton = TextButton(scene, panel, "OkButton", "ButtonBlue", 250, 500, {320, 120}, "OK");
  window->_getMoreLivesButton =
      TextButton(scene, panel, "GetMoreLivesButton", "ButtonGreen", 650, 500, {320, 120}, "Get lives");
  root->SetActive(false);
  return window;
}

}  // namespace menus_parts

MenuScreens BuildMenuScreens(engine::Scene& scene, engine::GameObject* canvas, bool drawingDetailSetting) {
  using namespace menus_parts;
  MenuScreens made;
  made.mainMenu = BuildMainMenu(scene, canvas);
  made.levelSelection = BuildLevelSelection(scene, canvas);
  made.skills = BuildSkills(scene, canvas);
  made.shop = BuildShop(scene, canvas);
  made.settings = BuildSettings(scene, canvas, drawingDetailSetting);
  made.startScreen = BuildStartScreen(scene, canvas);
  // Last: it pops up over every screen.
  made.noLivesWindow = BuildNoLivesWindow(scene, canvas);
  return made;
}

}  // namespace game
