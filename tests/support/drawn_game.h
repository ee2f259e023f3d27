#pragma once
// The real scene drawn every frame as the host draws it, on a software renderer of its own: for the
// tests that look at the pixels a player would see.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/host/draw_frame.h"
#include "engine/host/test_host.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/game_manager.h"
#include "game/profile/player_manager.h"
#include "game/ui/level_finished_window.h"

namespace testing_support {

struct DrawnGame {
  engine::TestHost host;
  std::unique_ptr<app::GameSetup> setup;
  std::vector<game::GameResult> results;  ///< every game's result, as its window showed it
  engine::Subscription shown;
  int width, height;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<engine::Graphics> graphics;
  engine::HostSettings settings;
  long drawn = 0;

  /// A returning player past the tutorial (a jump falls into the water), on the start screen.
  explicit DrawnGame(int screenWidth = 1920, int screenHeight = 1080) : width(screenWidth), height(screenHeight) {
    app::Options options;
    options.seed = 7;
    std::string error;
    setup = app::SetUpGame(host.scene, options, error);
    if (!setup) throw std::runtime_error(error);
    host.scene.screen = {width, height};
    settings = setup->HostSettingsFor(options);
    shown = host.scene.FindObjectOfType<game::LevelFinishedWindow>(true)->OnShown.Subscribe(
        [this](const game::GameResult& result) { results.push_back(result); });
    while (game::PlayerManager::Instance()->Player().NextTutorialStep()) {
    }
    target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(target);
    graphics = std::make_unique<engine::Graphics>(renderer, target);
    Steps(10);
  }
  DrawnGame(const DrawnGame&) = delete;
  DrawnGame& operator=(const DrawnGame&) = delete;
  ~DrawnGame() {
    graphics.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }

  engine::UiSystem& Ui() { return host.scene.Service<engine::UiSystem>(); }
  game::PlayerManager& Profile() { return *game::PlayerManager::Instance(); }
  game::Player& Player() { return Profile().Player(); }
  void Draw() { engine::DrawFrame(host.scene, *graphics, settings, ++drawn, false); }
  /// Frames as the window runs them: each one drawn, so what drawing keeps from frame to frame is used.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) {
      host.Step();
      Draw();
    }
  }
  /// Clicks an element once it shows, and lets what it opened fade in.
  void Click(const std::string& name) {
    for (int frame = 0; frame < 120 && !Ui().FindShown(name); ++frame) Steps(1);
    ASSERT_TRUE(Ui().Click(name)) << name << " did not take the click";
    Steps(40);
  }
  /// The drawn picture, row after row, four bytes a pixel.
  std::vector<std::uint8_t> Pixels() const {
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y)
      std::memcpy(pixels.data() + std::size_t(y) * std::size_t(width) * 4,
                  static_cast<const std::uint8_t*>(target->pixels) + std::size_t(y) * std::size_t(target->pitch),
                  std::size_t(width) * 4);
    return pixels;
  }
};

}  // namespace testing_support
