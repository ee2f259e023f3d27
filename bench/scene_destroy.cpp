// One frame that destroys N objects at once, the way a level's pools are cleared: half of them loose
// at the root, half children of one row, each with a fixed collider, a drawing and an updating
// component. Removal that costs O(1) per object makes 8k cost about 8 times 1k.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench_util.h"
#include "engine/host/test_host.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/quad_renderer.h"

namespace {
struct Ticker : engine::ComponentOf<Ticker> {
  int ticks = 0;
  void Update() override { ++ticks; }
};

// One scene that fills and clears its pieces round after round, as a level's pools do: the rounds
// after the first reuse the memory the last one gave back, so neither size pays for fresh pages.
double DestroyFrameMs(int count) {
  engine::TestHost host;
  host.scene.Service<engine::PhysicsWorld>();
  auto* row = host.scene.CreateObject("row");
  std::vector<double> times;
  for (int round = 0; round < 15; ++round) {
    std::vector<engine::GameObject*> objects;
    objects.reserve(count);
    for (int i = 0; i < count; ++i) {
      auto* o = host.scene.CreateObject("piece", i % 2 ? row : nullptr);
      o->transform().SetPosition({i * 0.5f, (i % 9) * 0.25f});
      o->AddComponent<engine::BoxCollider>(engine::Vector2{0.4f, 0.2f});
      o->AddComponent<engine::QuadRenderer>();
      o->AddComponent<Ticker>();
      objects.push_back(o);
    }
    host.Step();
    for (auto* o : objects) host.scene.Destroy(o);
    auto start = std::chrono::steady_clock::now();
    host.Step();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (host.scene.objectCount() != 1) std::fprintf(stderr, "objects left: %zu\n", host.scene.objectCount());
    if (round > 0) times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}
}  // namespace

// With sizes as arguments, prints the frame time of each instead (to see the curve).
int main(int argc, char** argv) {
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) std::printf("%s: %.4f\n", argv[i], DestroyFrameMs(std::atoi(argv[i])));
    return 0;
  }
  double one = DestroyFrameMs(1000);
  double eight = DestroyFrameMs(8000);
  bench::Report("destroy_1k_objects_ms", one, "ms");
  bench::Report("destroy_8k_objects_ms", eight, "ms");
  bench::Report("destroy_8k_over_1k", one > 0 ? eight / one : 0, "");
}
