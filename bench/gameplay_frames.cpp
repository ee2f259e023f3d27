// Cost of a simulated and a drawn frame of a free run at 1 km and at 20 km, against Box2D's own
// step on the same world, and the memory the run grows by per kilometre.
#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "app/world_setup.h"
#include "bench_util.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/host/test_host.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/store/data_folder.h"
#include "game/core/layers.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/rope_system.h"
#include "software_screen.h"

namespace {

struct Run {
  engine::TestHost host;
  app::World world;
  std::unique_ptr<app::Autoplayer> player;

  Run() {
    {
      engine::Scene::Batch batch(host.scene);
      world = app::BuildWorld(host.scene);
    }
    player = std::make_unique<app::Autoplayer>(world);
    // The avatar never drowns here: the benchmark measures frames of flight, not restarts.
    host.scene.Service<engine::PhysicsWorld>().SetLayerCollision(game::Layers::Player, game::Layers::Hazards, false);
    host.Step();
    world.gameManager->StartFreeRunLevel();
    host.Steps(2);
  }

  // Carries the avatar along the chain so the level is laid up to `metres`, a segment a frame.
  void TravelTo(float metres) {
    auto* body = world.character->Body();
    while (world.character->transform().position().x < metres) {
      engine::Vector2 p = world.character->transform().position();
      body->Teleport({p.x + 4.0f, 1.0f});
      body->SetVelocity({4, 2});
      world.character->IsSwinging = true;
      host.Step();
    }
  }

  // Puts the avatar back up, swinging forward, when it has fallen below the platforms.
  void KeepInFlight() {
    if (world.gameManager->IsGameStarted && world.character->transform().position().y >= -1.5f) return;
    world.gameManager->IsGameStarted = true;
    world.character->IsSwinging = true;
    engine::Vector2 p = world.character->transform().position();
    world.rope->DetachRope();
    world.character->Body()->Teleport({p.x, 1.0f});
    world.character->Body()->SetVelocity({4, 3});
  }

  // Lets the autoplayer swing from where the avatar is for a moment.
  void Swing(int frames) {
    for (int i = 0; i < frames; ++i) {
      KeepInFlight();
      player->BeforeFrame(host.scene);
      host.Step();
    }
  }

  // The game's frame alone: the autoplayer's finger (a cast of its own) and the putting back up are
  // left out of the timing.
  double FrameMs() {
    KeepInFlight();
    player->BeforeFrame(host.scene);
    return bench::MedianMs(1, [&] { host.Step(); });
  }

  struct Timings {
    double frameMs, ratio;
  };
  // Game frames and Box2D's bare step on the same world, taken in turn: each bare step starts from
  // the state the frame before it left (rope out or not, the same bodies awake), which a block of
  // bare steps would not keep, as the avatar falls away with nobody playing. The ratio is the median
  // of blocks' ratios, so that a machine shared with other work slows both alike; the frame time is
  // the median of the blocks' medians.
  Timings Measure(int blocks, int perBlock) {
    b2World& world = host.scene.Service<engine::PhysicsWorld>().b2();
    auto median = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    std::vector<double> frames, ratios;
    for (int b = 0; b < blocks; ++b) {
      std::vector<double> blockFrames, blockSteps;
      for (int i = 0; i < perBlock; ++i) {
        blockFrames.push_back(FrameMs());
        blockSteps.push_back(bench::MedianMs(1, [&] { world.Step(1.0f / 60.0f, 8, 3); }));
      }
      frames.push_back(median(blockFrames));
      ratios.push_back(frames.back() / median(blockSteps));
    }
    return {median(frames), median(ratios)};
  }
};

}  // namespace

int main() {
  auto data = std::filesystem::temp_directory_path() / "skyhook_bench_gameplay";
  std::filesystem::remove_all(data);
  engine::DataFolder::Set(data.string());
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::Random::SetRunSeed(7);

  Run run;
  run.TravelTo(1000);
  run.Swing(60);
  auto at1km = run.Measure(60, 50);

  bench::SoftwareScreen screen;
  double draw1km = 0, draw20km = 0;
  {
    engine::Graphics graphics(screen.renderer, screen.surface);
    run.host.scene.screen = {1920, 1080};
    auto draw = [&] { run.host.scene.Service<engine::DrawList>().DrawAll(graphics); };
    draw();
    draw1km = bench::MedianMs(100, draw);
    // Taken once the pictures are loaded, so only the run's own growth counts.
    double rssAt1km = bench::ResidentMb();
    std::size_t objectsAt1km = run.host.scene.objectCount();

    run.TravelTo(20000);
    run.Swing(60);
    double rssAt20km = bench::ResidentMb();
    auto at20km = run.Measure(60, 50);
    draw();
    draw20km = bench::MedianMs(100, draw);
    graphics.SavePng(bench::PicturePath("world_draw_frame_1080p_ms"));

    bench::Report("sim_frame_1km_ms", at1km.frameMs, "ms");
    bench::Report("sim_frame_20km_ms", at20km.frameMs, "ms");
    bench::Report("sim_frame_growth_20km_over_1km", at20km.frameMs / at1km.frameMs, "x");
    bench::Report("overhead_vs_bare_box2d", at20km.ratio, "x");
    bench::Report("overhead_vs_bare_box2d_1km", at1km.ratio, "x");
    std::printf(
        "# sim_frame_*: the game's update of a frame of flight (no drawing), median of 60 blocks of 50;\n"
        "# world_draw_frame_*: the world alone drawn at 1080p (no interface, no update, no present)\n");
    bench::Report("world_draw_frame_1080p_ms", draw20km, "ms");
    bench::Report("world_draw_frame_1080p_1km_ms", draw1km, "ms");
    bench::Report("free_run_rss_per_km_mb", (rssAt20km - rssAt1km) / 19.0, "MB");
    std::printf("(bodies in the physics world at 20 km: %d; scene objects per km: %.0f)\n",
                run.host.scene.Service<engine::PhysicsWorld>().bodyCount(),
                (run.host.scene.objectCount() - objectsAt1km) / 19.0);
  }
  return 0;
}
