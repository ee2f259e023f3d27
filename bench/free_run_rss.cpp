// Resident memory a free run gains between its first kilometre and its fiftieth, in the real game set
// up as main does (1920x1080, headless): the avatar is carried along above the platforms at 300 m/s
// (5 m a frame at 60 frames a second) so the chains are laid, passed and handed back as in a long run.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_setup.h"
#include "bench_util.h"
#include "engine/core/log.h"
#include "engine/host/test_host.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/character.h"
#include "game/profile/player_manager.h"

// Brings the game to a running free run through its own tutorial steps and interface, then takes
// over the body and moves it by a fixed distance each frame. Memory and object count are sampled
// twice on the way, and the difference is reported, so what setup had already loaded before the
// first sample does not count. The host and the game live in an inner block and are gone before
// the data folder is deleted.
int main() {
  std::printf(
      "free_run_rss: leaves out drawing (no window, no pictures drawn), the rope and real swings (the avatar "
      "is carried); the free run lays no coins\n");
  auto data = std::filesystem::temp_directory_path() / ("skyhook-free-run-rss-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  engine::DataFolder::Set(data.string());
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  double at1 = 0, at50 = 0;
  std::size_t objects1 = 0, objects50 = 0;
  {
    engine::TestHost host;
    host.scene.screen = {1920, 1080};
    app::Options options;
    options.freeRun = true;
    options.seed = 7;
    std::string error;
    auto setup = app::SetUpGame(host.scene, options, error);
    if (!setup) {
      std::fprintf(stderr, "free_run_rss: %s\n", error.c_str());
      return 1;
    }
    game::Player& player = game::PlayerManager::Instance()->Player();
    while (player.CurrentTutorialStep() != game::TutorialStep::Step3ThrowLine) player.NextTutorialStep();
    player.NextTutorialStep();
    auto& ui = host.scene.Service<engine::UiSystem>();
    // Waits at most 300 frames for the button and stops as soon as it is shown.
    for (int frame = 0; frame < 300 && !ui.FindShown("ContinueButton"); ++frame) host.Step();
    if (!ui.Click("ContinueButton")) {
      std::fprintf(stderr, "free_run_rss: the free run did not offer its boosts window\n");
      return 1;
    }
    host.Steps(30);
    ui.Tap({1200, 600});
    host.Steps(5);
    engine::RigidBody& body = *setup->world.character->Body();
    // Without gravity nothing pulls the body off its height of 1.5 between one teleport and the
    // next.
    host.scene.Service<engine::PhysicsWorld>().SetGravity({0, 0});
    const float step = 5;
    float x = body.position().x;
    for (long frame = 0; frame < 20000 && x < 50000; ++frame) {
      // The position is counted here and not read back from the body, so whatever the physics step
      // adds is overwritten by the next teleport. From x = 0, 50,000 m takes 10,000 frames, well
      // under the limit of 20,000.
      x += step;
      body.Teleport({x, 1.5f}, 0);
      body.SetVelocity({step * 60, 0});
      host.Step(1 / 60.0f);
      // A count of zero also means "not sampled yet", so the first sample is taken once, on the
      // first frame at or past 1,000 m.
      if (!objects1 && x >= 1000) {
        at1 = bench::ResidentMb();
        objects1 = host.scene.objectCount();
      }
    }
    at50 = bench::ResidentMb();
    objects50 = host.scene.objectCount();
    // The loop does not stop when the avatar dies, so that is checked here before any figure is
    // reported.
    if (x < 50000 || !setup->world.character->IsAlive) {
      std::fprintf(stderr, "free_run_rss: the run ended at %.0f m\n", x);
      return 1;
    }
  }
  engine::DataFolder::Set("");
  std::filesystem::remove_all(data);
  std::printf("free_run_rss: %.1f MB and %zu scene objects at 1 km, %.1f MB and %zu at 50 km\n", at1, objects1, at50,
              objects50);
  bench::Report("free_run_rss_growth_50km_mb", at50 - at1, "MB");
  return 0;
}
