// Cost of a simulated and a drawn frame of a free run at 1 km and at 20 km, against Box2D's own
// step on the same world, and the memory the run grows by per kilometre.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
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

namespace {

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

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

  // Lets the autoplayer swing from where the avatar is for a moment, putting it back up when it falls.
  void Swing(int frames) {
    auto* body = world.character->Body();
    for (int i = 0; i < frames; ++i) {
      if (!world.gameManager->IsGameStarted || world.character->transform().position().y < -1.5f) {
        world.gameManager->IsGameStarted = true;
        world.character->IsSwinging = true;
        engine::Vector2 p = world.character->transform().position();
        world.rope->DetachRope();
        body->Teleport({p.x, 1.0f});
        body->SetVelocity({4, 3});
      }
      player->BeforeFrame(host.scene);
      host.Step();
    }
  }

  // The game's frame alone: the autoplayer's finger (a cast of its own) is left out of the timing.
  double FrameMs(int samples) {
    std::vector<double> times;
    for (int i = 0; i < samples; ++i) {
      player->BeforeFrame(host.scene);
      times.push_back(bench::MedianMs(1, [&] { host.Step(); }));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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
  double frame1km = run.FrameMs(600);
  b2World& world = run.host.scene.Service<engine::PhysicsWorld>().b2();
  double box2d1km = bench::MedianMs(600, [&] { world.Step(1.0f / 60.0f, 8, 3); });

  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_Init(SDL_INIT_VIDEO);
  TTF_Init();
  IMG_Init(IMG_INIT_PNG);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  double draw1km = 0, draw20km = 0;
  {
    engine::Graphics graphics(renderer);
    run.host.scene.screen = {1920, 1080};
    auto draw = [&] { run.host.scene.Service<engine::DrawList>().DrawAll(graphics); };
    draw();
    draw1km = bench::MedianMs(100, draw);
    // Taken once the pictures are loaded, so only the run's own growth counts.
    double rssAt1km = ResidentMb();
    std::size_t objectsAt1km = run.host.scene.objectCount();

    run.TravelTo(20000);
    run.Swing(60);
    double rssAt20km = ResidentMb();
    double frame20km = run.FrameMs(600);
    double box2d20km = bench::MedianMs(600, [&] { world.Step(1.0f / 60.0f, 8, 3); });
    draw();
    draw20km = bench::MedianMs(100, draw);

    bench::Report("sim_frame_1km_ms", frame1km, "ms");
    bench::Report("sim_frame_20km_ms", frame20km, "ms");
    bench::Report("sim_frame_growth_20km_over_1km", frame20km / frame1km, "x");
    bench::Report("overhead_vs_bare_box2d", frame20km / box2d20km, "x");
    bench::Report("overhead_vs_bare_box2d_1km", frame1km / box2d1km, "x");
    bench::Report("draw_frame_1080p_ms", draw20km, "ms");
    bench::Report("draw_frame_1080p_1km_ms", draw1km, "ms");
    bench::Report("free_run_rss_per_km_mb", (rssAt20km - rssAt1km) / 19.0, "MB");
    std::printf("(bodies in the physics world at 20 km: %d; scene objects per km: %.0f)\n",
                run.host.scene.Service<engine::PhysicsWorld>().bodyCount(),
                (run.host.scene.objectCount() - objectsAt1km) / 19.0);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return 0;
}
