// What the swing's feel adds to a frame of play at 1080p with every effect showing at once: a bite
// every few frames (the slack line, the squash, a rumble asked for), the view leaning, the wind
// streaks and the start cliff's dust: its own step, plus drawing what it draws.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/world_setup.h"
#include "bench_util.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/host/test_host.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/store/data_folder.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/rope_system.h"
#include "game/gameplay/swing_feel.h"
#include "software_screen.h"

int main() {
  auto data = std::filesystem::temp_directory_path() / "skyhook_bench_swing_feel";
  std::filesystem::remove_all(data);
  engine::DataFolder::Set(data.string());
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::Random::SetRunSeed(7);

  engine::TestHost host;
  app::World world;
  {
    engine::Scene::Batch batch(host.scene);
    world = app::BuildWorld(host.scene);
  }
  host.Step();
  world.gameManager->StartFreeRunLevel();
  host.Steps(2);
  game::SwingFeel* feel = host.scene.FindObjectOfType<game::SwingFeel>(true);
  engine::LineRenderer* line = world.rope->_ropeRenderer.Get();
  line->SetEnabled(true);
  host.scene.Service<engine::PhysicsWorld>().SetGravity({0, 0});
  world.character->IsSwinging = true;
  world.gameManager->IsGameStarted = true;
  engine::RigidBody* body = world.character->Body();

  bench::SoftwareScreen screen;
  double stepUs = 0, drawUs = 0;
  {
    engine::Graphics graphics(screen.renderer);
    host.scene.screen = {1920, 1080};
    engine::CameraView view = host.scene.Service<engine::DrawList>().ViewFor(graphics);
    engine::ParticleEmitter* dust = feel->_dustPuff.Get();
    int frame = 0;
    // The state a frame of the rope system and the physics leaves: the line out (let go and hooked
    // again every eighth frame), the avatar fast in the air.
    auto setUp = [&] {
      ++frame;
      world.rope->IsRopeAttached = frame % 8 != 0;
      engine::Vector2 p = body->position();
      body->Teleport({p.x + 0.25f, 2.0f});
      body->SetVelocity({15, 1});
      line->SetPositions({{p.x + 3, 4.5f, 0}, {p.x, 2.0f, 0}});
      if (frame % 27 == 0) dust->Play();
    };
    auto drawFeel = [&] {
      line->DrawWorld(graphics, view);
      dust->DrawWorld(graphics, view);
      for (auto& streak : feel->_streaks)
        if (streak->enabled()) streak->DrawWorld(graphics, view);
    };
    for (int i = 0; i < 60; ++i) {
      setUp();
      feel->PostPhysicsUpdate();
    }
    std::vector<double> steps, drawn, straight;
    for (int i = 0; i < 2000; ++i) {
      setUp();
      steps.push_back(bench::MedianMs(1, [&] { feel->PostPhysicsUpdate(); }));
      dust->Update();
      drawn.push_back(bench::MedianMs(1, drawFeel));
      // The game's own straight line, drawn without the feel, is not the feel's cost.
      engine::Vector3 hook = line->positions().front(), hand = line->positions().back();
      line->SetPositions({hook, hand});
      straight.push_back(bench::MedianMs(1, [&] { line->DrawWorld(graphics, view); }));
    }
    auto median = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    stepUs = median(steps) * 1000;
    drawUs = (median(drawn) - median(straight)) * 1000;
    std::printf("(streaks showing at the end: %d, bites: %d, dust particles: %d)\n", feel->streaksShown(),
                feel->bites(), dust->particleCount());
  }
  bench::Report("swing_feel_step_us", stepUs, "us");
  bench::Report("swing_feel_draw_us", drawUs, "us");
  bench::Report("swing_feel_frame_us", stepUs + drawUs, "us");
  return 0;
}
