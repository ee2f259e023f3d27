// Builds the whole interface, feeds the in-game display a campaign level's values and draws it the
// way a headless run does; the picture is kept for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/host/test_host.h"
#include "engine/render/graphics.h"
#include "engine/ui/ui_system.h"
#include "game/level/game_resources_database.h"
#include "game/level/sprites_loader_manager.h"
#include "game/ui/fps_display.h"
#include "game/ui/game_mode_link.h"
#include "game/ui/game_ui.h"
#include "game/ui/interface_setup.h"
#include "game/ui/popup_window.h"
#include "game/ui/profile_link.h"
#include "game/ui/shop_screen.h"
#include "game/ui/test_ui.h"
#include "support/own_profile.h"
#include "support/singletons.h"

namespace game {
namespace {

using C = LevelCompletionCondition;

struct Offscreen {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::unique_ptr<engine::Graphics> graphics = std::make_unique<engine::Graphics>(renderer);
  ~Offscreen() {
    graphics.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

/// The object of that name, shown or hidden.
engine::GameObject* FindAny(engine::Scene& scene, const std::string& name) {
  for (auto* root : scene.roots()) {
    if (root->name == name) return root;
    if (auto* found = root->FindChild(name)) return found;
  }
  return nullptr;
}

class InterfacePictureTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    testing_support::ResetSingletons();
    GameModeLink::SetFallbackMode(GameMode::Campaign);
  }
  engine::TestHost host;
};

TEST_F(InterfacePictureTest, DrawsTheInGameDisplayOfACampaignLevel) {
  testing_support::OwnProfile profile;
  profile.Make(host.scene, 1250, 48, 4);
  host.scene.screen = {1920, 1080};
  auto made = BuildGameInterface(host.scene, true);
  for (const char* name : {"GameUI",
                           "TopBar",
                           "LivesPanel",
                           "ArtifactsPanel",
                           "GemsPanel",
                           "CoinsDisplay",
                           "TimeLimitDisplay",
                           "RopeUseLimitDisplay",
                           "TraveledDistanceDisplay",
                           "NextTargetDistanceText",
                           "TargetDistanceCompleteIcon",
                           "PopupsCanvas",
                           "OKPopupWindow",
                           "YesNoPopupWindow",
                           "ConfirmButton",
                           "CloseWindowClickableArea",
                           "TestUI",
                           "TestPanel",
                           "ShopScreen",
                           "LevelSelectionScreen",
                           "FPSDisplay"})
    EXPECT_NE(FindAny(host.scene, name), nullptr) << name;
  host.Step();
  GameUI& ui = *made.gameUI;
  ui.RefreshNextTargetDistanceText(false, 0, false);
  ui.InitTraveledDistanceDisplay(0, 400);
  ui.InitDisplays({{C::Coins, 0}, {C::TimeLimit, 90}, {C::RopeUseLimit, 12}},
                  {{C::Coins, 10}, {C::TimeLimit, 90}, {C::RopeUseLimit, 12}}, true);
  ui.InitLivesPanel(true);
  host.Steps(30);
  auto& system = host.scene.Service<engine::UiSystem>();
  ui.RefreshDisplay(C::Coins, 3, 10);
  ui.RefreshDisplay(C::TimeLimit, 65.7f, 90);
  ui.RefreshDisplay(C::RopeUseLimit, 7, 12);
  ui.RefreshTraveledDistanceDisplay(168, 400);
  Offscreen picture;
  // Drawn every frame, as the host does, so the frame-rate label is this frame's only.
  for (int i = 0; i < 30; ++i) {
    host.Step();
    picture.graphics->Clear({0.16f, 0.22f, 0.38f, 1});
    system.Draw(*picture.graphics);
  }
  const char* dir = std::getenv("TEST_UNDECLARED_OUTPUTS_DIR");
  std::string path =
      (dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()).string() + "/game_ui_campaign.png";
  EXPECT_TRUE(picture.graphics->SavePng(path));
  EXPECT_EQ(ui._displays.displays.Find(C::TimeLimit)->Get()->_valueText->text, "01:05");

  // A tap on a currency panel opens the shop on its tab; a second tap closes it again.
  auto& shop = *ShopScreen::Instance();
  host.scene.Service<engine::UiSystem>().Click("GemsPanel");
  host.Step();
  EXPECT_TRUE(shop.gameObject().activeSelf());
  EXPECT_EQ(shop._currentShopType, ShopType::Premium);
  shop.gameObject().SetActive(false);
  host.scene.Service<engine::UiSystem>().Click("ArtifactsPanel");
  host.Step();
  EXPECT_EQ(shop._currentShopType, ShopType::Misc);
  // The shop now covers the top bar, as the real shop does not; toggle it through the panel's handler.
  ShopScreen::Instance()->SwitchShopScreenState(ShopType::Misc);
  EXPECT_FALSE(shop.gameObject().activeSelf());
}

}  // namespace
}  // namespace game
