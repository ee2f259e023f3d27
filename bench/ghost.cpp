// The ghost of the best run: how large its file grows per kilometre of a free run, and what stepping
// and drawing it adds to a frame.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "bench_util.h"
#include "software_screen.h"
#include "engine/core/log.h"
#include "engine/host/test_host.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/atomic_file.h"
#include "engine/store/data_folder.h"
#include "game/core/singleton_registry.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/ghost.h"

namespace {

constexpr int KILOMETRES = 3;

app::Options ExpertFreeRun(int seed) {
  app::Options options;
  options.freeRun = true;
  options.autoplay = true;
  options.seed = seed;
  return options;
}

/// The game as main builds it, played by the expert built-in player through the pointer.
struct Game {
  engine::TestHost host;
  std::unique_ptr<app::GameSetup> setup;
  game::GhostRunner* runner = nullptr;

  explicit Game(int seed) {
    host.scene.screen = {1920, 1080};
    std::string error;
    setup = app::SetUpGame(host.scene, ExpertFreeRun(seed), error);
    if (!setup) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    runner = host.scene.FindObjectOfType<game::GhostRunner>(true);
  }
  void Frame() {
    setup->autoplayer->BeforeFrame(host.scene);
    host.Step();
  }
  int Distance() const { return setup->world.gameManager->DistanceTraveled(); }
};

}  // namespace

int main(int, char** argv) {
  auto data = std::filesystem::temp_directory_path() / "skyhook_bench_ghost";
  std::filesystem::remove_all(data);
  engine::DataFolder::Set(data.string());
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);

  // A run of a few kilometres, recorded as the game records every run.
  double kbPerKm = 0;
  {
    Game game(7);
    for (long frame = 0; frame < 60L * 60 * 30 && game.Distance() < KILOMETRES * 1000; ++frame) game.Frame();
    game::GhostTrack track = game.runner->Recording();
    track.distance = game.Distance();
    std::vector<std::uint8_t> bytes = track.Encode();
    kbPerKm = static_cast<double>(bytes.size()) / 1000.0 / (track.distance / 1000.0);
    std::printf("# ghost_bytes_per_km: goal under 60 KB; an expert free run of %d m, %zu frames, %zu bytes\n",
                track.distance, track.frames.size(), bytes.size());
    // Kept as the record run's ghost, for the next game to race.
    std::string error;
    engine::WriteFileAtomically(engine::DataFolder::File(track.key.FileName()), bytes, "", error);
  }
  game::SingletonRegistry::ResetAll();

  bench::SoftwareScreen screen;
  SDL_Renderer* renderer = screen.renderer;
  double frameUs = 0;
  {
    // Another run on another chain, racing the ghost.
    Game game(8);
    engine::Graphics graphics(renderer);
    for (int frame = 0; frame < 300; ++frame) game.Frame();
    auto* sprite = game.runner->_ghost->GetComponentInChildren<engine::SpriteRenderer>(true);
    engine::LineRenderer* line = game.runner->_ghostLine.Get();
    // What the ghost adds: its step (recording the avatar, finding its own frame, moving its avatar,
    // line and marker) and drawing its avatar and line. Left out: the rest of the frame, presenting.
    // The runner is stepped here instead of by the frame, once a frame, so it is timed in play.
    game.runner->SetEnabled(false);
    std::vector<double> times;
    int inView = 0;
    for (int frame = 0; frame < 600; ++frame) {
      game.Frame();
      engine::CameraView now = game.setup->world.camera->ViewFor(1920, 1080);
      times.push_back(bench::MedianMs(1, [&] {
        game.runner->PostPhysicsUpdate();
        sprite->DrawWorld(graphics, now);
        if (line->enabled()) line->DrawWorld(graphics, now);
        // SDL queues what is drawn: the pixels are blended here.
        SDL_RenderFlush(renderer);
      }));
      engine::Vector2 at = game.runner->_ghost->transform().position();
      inView += game.runner->_ghost->activeInHierarchy() && at.x > now.visible().min.x && at.x < now.visible().max.x;
    }
    std::sort(times.begin(), times.end());
    frameUs = 1000.0 * times[times.size() / 2];
    // The last frame timed, whole.
    game.host.scene.Service<engine::DrawList>().DrawAll(graphics);
    std::string picture = (std::filesystem::path(argv[0]).parent_path() / "ghost_frame.png").string();
    if (graphics.SavePng(picture))
      std::printf("# ghost_frame_us: goal under 100 us; %d frames of play, the ghost in view in %d; the last: %s\n",
                  static_cast<int>(times.size()), inView, picture.c_str());
  }
  bench::Report("ghost_bytes_per_km", kbPerKm, "KB");
  bench::Report("ghost_frame_us", frameUs, "us");
  std::filesystem::remove_all(data);
  return 0;
}
