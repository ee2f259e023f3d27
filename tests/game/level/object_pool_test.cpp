/*
 * Checks the pooling of scene objects and of interface objects with parallel tests. A template
 * makes its pool on the first request; instances then go out through GetPooledInstance and come
 * back through ReturnToPool, with the most recently returned one reused first. createdCount tells
 * a reused instance from a new one, and availableObjects shows what is waiting. The interface pool
 * also carries its own canvas, whose settings are checked.
 */
#include "game/level/object_pool.h"
#include "game/level/object_pool_ui.h"

#include <gtest/gtest.h>

#include "engine/host/test_host.h"
#include "engine/ui/canvas.h"

using namespace game;

namespace {
// Two unrelated component types, so that a test can ask a Thing template for an Other and expect
// the cast to fail.
class Thing : public engine::ComponentOf<Thing, PooledObject> {};
class Other : public engine::ComponentOf<Other, PooledObject> {};

struct ObjectPoolTest : ::testing::Test {
  engine::TestHost host;
  // The initializer uses host, so host must stay declared above it: members are initialized in
  // declaration order.
  Thing* templ = [this] {
    auto* object = host.scene.CreateObject("Coin");
    object->SetActive(false);
    return object->AddComponent<Thing>();
  }();
};

TEST_F(ObjectPoolTest, FirstRequestMakesANamedPoolThatLaterRequestsReuse) {
  Thing* a = templ->GetPooledInstance<Thing>();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->gameObject().activeInHierarchy());
  EXPECT_NE(host.scene.Find("Coin Pool"), nullptr);
  // The pool is remembered on the template, which is how the second request finds it instead of
  // making another.
  ObjectPool* pool = templ->poolInstanceForTemplate.Get();
  templ->GetPooledInstance<Thing>();
  EXPECT_EQ(templ->poolInstanceForTemplate.Get(), pool);
  EXPECT_EQ(pool->createdCount(), 2u);
  EXPECT_EQ(a->gameObject().parent(), &pool->gameObject());
}

TEST_F(ObjectPoolTest, LastReturnedIsHandedOutFirstAndDoubleReturnsListOnce) {
  Thing* a = templ->GetPooledInstance<Thing>();
  Thing* b = templ->GetPooledInstance<Thing>();
  a->ReturnToPool();
  b->ReturnToPool();
  // Listing b twice would later hand the same object to two users at once.
  b->ReturnToPool();
  EXPECT_FALSE(b->gameObject().activeSelf());
  ObjectPool* pool = templ->poolInstanceForTemplate.Get();
  EXPECT_EQ(pool->availableObjects.size(), 2u);
  EXPECT_EQ(templ->GetPooledInstance<Thing>(), b);
  EXPECT_EQ(templ->GetPooledInstance<Thing>(), a);
  EXPECT_TRUE(a->gameObject().activeSelf());
  // Still 2 after four requests: the last two were served from the returned objects.
  EXPECT_EQ(pool->createdCount(), 2u);
}

TEST_F(ObjectPoolTest, ObjectsWithoutAPoolAreDestroyedAndWrongTypesFail) {
  auto* loose = host.scene.CreateObject("Loose")->AddComponent<Thing>();
  // A Ref turns false once its object is gone, whereas a raw pointer would dangle and could not be
  // tested.
  engine::Ref<engine::GameObject> ref = &loose->gameObject();
  loose->ReturnToPool();
  // The result is read only after a frame has run, so the test does not demand that the object
  // vanish within ReturnToPool.
  host.Step();
  EXPECT_FALSE(ref);
  EXPECT_THROW(templ->GetPooledInstance<Other>(), std::bad_cast);
}

TEST_F(ObjectPoolTest, InstancesReturnWhenASceneLoads) {
  Thing* a = templ->GetPooledInstance<Thing>();
  host.scene.LoadScene(nullptr);
  // Reading a after the load requires the instance to survive it: it goes back to its pool rather
  // than being destroyed with the scene.
  EXPECT_TRUE(a->inPool());
  EXPECT_FALSE(a->gameObject().activeSelf());
}
}  // namespace

// The interface twin: the same handing out and taking back, on an overlay canvas of the pool's own.
namespace {
class Icon : public engine::ComponentOf<Icon, game::PooledObjectUI> {};

struct ObjectPoolUITest : ::testing::Test {
  engine::TestHost host;
  // Uses host as well, so the same declaration order applies.
  Icon* templ = [this] {
    auto* object = host.scene.CreateObject("Icon");
    object->SetActive(false);
    return object->AddComponent<Icon>();
  }();
};

TEST_F(ObjectPoolUITest, APoolDrawsJustAboveTheScreensAndFollowsTheScreenWidth) {
  Icon* a = templ->GetPooledInstance<Icon>();
  engine::GameObject* holder = host.scene.Find("Icon Pool");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(a->gameObject().parent(), holder);
  auto* canvas = holder->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(templ->poolInstanceForTemplate->_canvas.Get(), canvas);
  EXPECT_EQ(canvas->sortingOrder, 99);
  auto* scaler = holder->GetComponent<engine::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->uiScaleMode, engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler->referenceResolution.x, 1920);
  EXPECT_EQ(scaler->referenceResolution.y, 1080);
  // A match of 0 scales by screen width alone: at 960 wide everything is half size, whatever the
  // height.
  EXPECT_EQ(scaler->matchWidthOrHeight, 0);
}

TEST_F(ObjectPoolUITest, LastReturnedIsHandedOutFirstDoubleReturnsListOnceAndLooseOnesAreDestroyed) {
  Icon* a = templ->GetPooledInstance<Icon>();
  Icon* b = templ->GetPooledInstance<Icon>();
  a->ReturnToPool();
  b->ReturnToPool();
  b->ReturnToPool();
  game::ObjectPoolUI* pool = templ->poolInstanceForTemplate.Get();
  EXPECT_EQ(pool->availableObjects.size(), 2u);
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(templ->GetPooledInstance<Icon>(), b);
  EXPECT_EQ(templ->GetPooledInstance<Icon>(), a);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_EQ(pool->createdCount(), 2u);

  auto* loose = host.scene.CreateObject("Loose")->AddComponent<Icon>();
  engine::Ref<engine::GameObject> ref = &loose->gameObject();
  loose->ReturnToPool();
  host.Step();
  EXPECT_FALSE(ref);
  // At this point a is handed out again, so finding it in the pool afterwards is the work of the
  // scene load and not of an earlier return.
  host.scene.LoadScene(nullptr);
  EXPECT_TRUE(a->inPool());
}
}  // namespace
