#include "engine/physics/active_window.h"

#include <gtest/gtest.h>

#include "engine/host/test_host.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

TEST(ActiveWindowTest, OnlyPlatformsNearThePointStayInThePhysicsWorld) {
  TestHost host;
  auto& world = host.scene.Service<PhysicsWorld>();
  ActiveWindow window(5, 10);
  for (int i = 0; i < 100; ++i) {
    GameObject* o = host.scene.CreateObject("platform");
    o->transform().SetPosition({float(i), 0});
    o->AddComponent<BoxCollider>(Vector2{0.5f, 0.5f});
    window.Add(o);
  }
  EXPECT_EQ(world.bodyCount(), 0);
  struct Case {
    float x;
    int active;
  };
  // Forwards, a jump far ahead, and back again.
  for (Case c : {Case{0, 11}, Case{20, 16}, Case{21, 16}, Case{95, 10}, Case{40, 16}, Case{-50, 0}}) {
    window.Update(c.x);
    EXPECT_EQ(window.activeCount(), std::size_t(c.active)) << "at " << c.x;
    EXPECT_EQ(world.bodyCount(), c.active) << "at " << c.x;
  }
}

}  // namespace
}  // namespace engine
