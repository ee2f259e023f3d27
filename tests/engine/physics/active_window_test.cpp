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

TEST(ActiveWindowTest, AnObjectStaysOnUntilTheFarEndOfItsSpanLeavesTheWindow) {
  TestHost host;
  // A chain of 32 m pieces from 0, kept from 14 m behind the point to 10 m ahead.
  ActiveWindow window(14, 10);
  std::vector<GameObject*> pieces;
  for (int i = 0; i < 6; ++i) {
    GameObject* o = host.scene.CreateObject("piece");
    o->transform().SetPosition({32.0f * i, 0});
    window.Add(o, 32);
    pieces.push_back(o);
  }
  struct Case {
    float x;
    std::vector<int> on;
  };
  // At 45 the first piece's start is 45 m behind but its end only 13 m: still on; at 47 its end is
  // 15 m behind: off. Then on, back, a jump far ahead and one far behind.
  for (const Case& c : {Case{0, {0}}, Case{25, {0, 1}}, Case{45, {0, 1}}, Case{47, {1}}, Case{80, {2}},
                        Case{40, {0, 1}}, Case{150, {4, 5}}, Case{-100, {}}}) {
    window.Update(c.x);
    std::vector<int> on;
    for (int i = 0; i < 6; ++i)
      if (pieces[static_cast<std::size_t>(i)]->activeSelf()) on.push_back(i);
    EXPECT_EQ(on, c.on) << "at " << c.x;
    EXPECT_EQ(window.activeCount(), c.on.size()) << "at " << c.x;
  }
}

}  // namespace
}  // namespace engine
