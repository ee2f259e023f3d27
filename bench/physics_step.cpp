// One physics step of an endless row of static platforms, as the row grows from 1,000 to 20,000:
// with only the platforms near the avatar switched on (ActiveWindow) the cost stays flat; with
// every platform in the world it grows with the row.
#include <cstdio>
#include <string>

#include "bench_util.h"
#include "engine/host/test_host.h"
#include "engine/physics/active_window.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace {
double StepMs(int platforms, bool windowed) {
  engine::TestHost host;
  auto& world = host.scene.Service<engine::PhysicsWorld>();
  engine::ActiveWindow window(20, 40);
  for (int i = 0; i < platforms; ++i) {
    auto* o = host.scene.CreateObject("platform");
    o->transform().SetPosition({i * 2.5f, (i % 7) * 0.5f});
    o->AddComponent<engine::BoxCollider>(engine::Vector2{1.5f, 0.3f});
    if (windowed) window.Add(o);
  }
  auto* avatar = host.scene.CreateObject("avatar");
  float x = platforms * 2.5f * 0.5f;
  avatar->transform().SetPosition({x, 8});
  engine::BodySettings settings;
  settings.neverSleep = true;
  avatar->AddComponent<engine::RigidBody>(settings);
  avatar->AddComponent<engine::CircleCollider>(0.25f);
  if (windowed) window.Update(x);
  world.Step(1 / 60.0f);
  return bench::MedianMs(400, [&] {
    if (windowed) window.Update(x);
    world.Step(1 / 60.0f);
  });
}
}  // namespace

int main() {
  for (int n : {1000, 5000, 20000}) {
    std::string name = "physics_step_" + std::to_string(n / 1000) + "k_platforms_windowed_ms";
    bench::Report(name.c_str(), StepMs(n, true), "ms");
  }
  for (int n : {1000, 20000}) {
    std::string name = "physics_step_" + std::to_string(n / 1000) + "k_platforms_all_in_world_ms";
    bench::Report(name.c_str(), StepMs(n, false), "ms");
  }
}
