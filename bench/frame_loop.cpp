// The framework's own cost of one frame: 10,000 active components whose hooks do nothing.
#include "bench_util.h"
#include "engine/host/test_host.h"
#include "engine/scene/game_object.h"

namespace {
// Overrides every frame hook with an empty body, so the loop calls each one every frame.
class Idle : public engine::ComponentOf<Idle> {
 public:
  void Update() override {}
  void LateUpdate() override {}
  void FixedUpdate() override {}
  void PostPhysicsUpdate() override {}
};
}  // namespace

int main() {
  engine::TestHost host;
  for (int i = 0; i < 1000; ++i) {
    auto* object = host.scene.CreateObject("Holder");
    for (int j = 0; j < 10; ++j) object->AddComponent<Idle>();
  }
  host.Steps(120);
  double ms = bench::MedianMs(2000, [&] { host.Step(); });
  bench::Report("frame_loop_10k_components_ms", ms, "ms");
}
