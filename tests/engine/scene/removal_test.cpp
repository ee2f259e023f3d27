// Removing many objects in one frame: hooks keep their order, the lists left behind keep theirs,
// and nothing queued is left pointing at what was freed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/test_host.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"

namespace engine {
namespace {

// Null except between a test's SetUp and TearDown; Note drops whatever is said while it is null.
std::vector<std::string>* g_calls = nullptr;

void Note(const std::string& what) {
  if (g_calls) g_calls->push_back(what);
}

class Hooks : public ComponentOf<Hooks> {
 public:
  void OnDisable() override { Note(gameObject().name + ":disable"); }
  void OnDestroy() override { Note(gameObject().name + ":destroy"); }
};

// Takes another object with it, at once or at the frame's end, from its destroy hook.
class TakesAlong : public ComponentOf<TakesAlong> {
 public:
  GameObject* other = nullptr;
  bool immediately = true;
  void OnDestroy() override {
    Note(gameObject().name + ":destroy");
    if (immediately)
      scene().DestroyImmediate(other);
    else
      scene().Destroy(other);
  }
};

class Mark : public ComponentOf<Mark> {
 public:
  int id = 0;
};

// Draws nothing and notes its object's name instead, so the order of drawing can be read from the
// same log as the hooks.
class Painter : public ComponentOf<Painter, Drawable> {
 public:
  void Draw(Graphics&) override { Note(gameObject().name); }
};

class RemovalTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  // The members go after TearDown, and calls, declared after host, goes before it. Without this
  // reset, a hook run while the host is torn down would write into a vector that no longer exists.
  void TearDown() override { g_calls = nullptr; }
  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = host.scene.CreateObject(name, parent);
    o->AddComponent<Hooks>();
    return o;
  }
  static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (auto* o : objects) out.push_back(o->name);
    return out;
  }
  // The ids stay in the order the scene hands the components back, unsorted, so a comparison
  // checks the order as well as the contents.
  std::vector<int> MarkIds() const {
    std::vector<int> out;
    for (auto* m : host.scene.FindObjectsOfType<Mark>()) out.push_back(m->id);
    return out;
  }
  TestHost host;
  std::vector<std::string> calls;
};

TEST_F(RemovalTest, ObjectsDestroyedTogetherRunTheirHooksInTheOrderGivenChildrenFirstAndTheRestKeepTheirOrder) {
  GameObject* row = host.scene.CreateObject("row");
  std::vector<GameObject*> pieces;
  for (int i = 0; i < 6; ++i) pieces.push_back(Make("p" + std::to_string(i), row));
  GameObject* a = Make("a");
  GameObject* parent = Make("parent");
  Make("c1", parent);
  Make("c2", parent);
  GameObject* b = Make("b");
  host.Step();

  // The queue is deliberately not in creation order and mixes roots with children of row, so the
  // log can match only if the queue's order is followed. parent stands for three removals: c1, c2,
  // then itself.
  for (GameObject* o : {b, pieces[3], parent, pieces[1], a}) host.scene.Destroy(o);
  host.Step();

  EXPECT_EQ(calls, (std::vector<std::string>{"b:disable", "b:destroy", "p3:disable", "p3:destroy", "c1:disable",
                                             "c1:destroy", "c2:disable", "c2:destroy", "parent:disable",
                                             "parent:destroy", "p1:disable", "p1:destroy", "a:disable", "a:destroy"}));
  EXPECT_EQ(Names(host.scene.roots()), (std::vector<std::string>{"row"}));
  EXPECT_EQ(Names(row->children()), (std::vector<std::string>{"p0", "p2", "p4", "p5"}));
  // With p1 and p3 gone, p4 moves from index 4 to 2, so the index must follow the closed-up list.
  EXPECT_EQ(pieces[4]->GetSiblingIndex(), 2);
  // row and its four remaining pieces.
  EXPECT_EQ(host.scene.objectCount(), 5u);
}

// child can be reached twice: through its own queue entry and through second, its parent. At once,
// the hook of first frees second and child while child's entry still waits, and that entry must
// then do nothing. Queued, second joins the queue while it is being worked through and must still
// go in this frame. Either way each destroy hook runs once.
TEST_F(RemovalTest, AnObjectADestroyHookTakesAlongGoesInTheSameFrameWhetherAtOnceOrQueued) {
  for (bool immediately : {true, false}) {
    SCOPED_TRACE(immediately ? "at once" : "queued");
    calls.clear();
    GameObject* first = host.scene.CreateObject("first");
    GameObject* second = Make("second");
    GameObject* child = Make("child", second);
    auto* along = first->AddComponent<TakesAlong>();
    along->other = second;
    along->immediately = immediately;
    Ref<GameObject> secondRef = second, childRef = child;
    host.Step();
    host.scene.Destroy(first);
    host.scene.Destroy(child);  // later in the queue than its parent's removal by the hook
    host.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(childRef);
    // The rounds share one host, so this also shows that the next one starts from an empty scene.
    EXPECT_EQ(host.scene.objectCount(), 0u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "child:destroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "second:destroy"), 1);
  }
}

TEST_F(RemovalTest, AComponentQueuedForRemovalIsForgottenSafely) {
  // Its object removed at once before the frame ends, or the component queued twice.
  for (bool objectFirst : {true, false}) {
    SCOPED_TRACE(objectFirst ? "object removed at once" : "queued twice");
    calls.clear();
    GameObject* o = Make("o");
    host.Step();
    auto* hooks = o->GetComponent<Hooks>();
    // Only queued here: the component is still attached when the next call removes its object or
    // queues it again.
    host.scene.Destroy(hooks);
    if (objectFirst)
      host.scene.DestroyImmediate(o);
    else
      host.scene.Destroy(hooks);
    host.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"o:disable", "o:destroy"}));
    // Here just the component was removed, so the object is still alive and has to be taken out by
    // hand for the count to reach zero.
    if (!objectFirst) {
      EXPECT_EQ(o->GetComponent<Hooks>(), nullptr);
      host.scene.DestroyImmediate(o);
    }
    EXPECT_EQ(host.scene.objectCount(), 0u);
  }
}

TEST_F(RemovalTest, TheSceneStillFindsEveryComponentLeftInCreationOrderAfterRoundsOfRemoval) {
  std::vector<GameObject*> objects;
  auto add = [&](int id) {
    GameObject* o = host.scene.CreateObject("m" + std::to_string(id));
    o->AddComponent<Mark>()->id = id;
    // An object's index here equals its id. Entries stay after their objects are destroyed, so a
    // removed index must not be used again.
    objects.push_back(o);
  };
  for (int i = 0; i < 8; ++i) add(i);
  host.Step();
  host.scene.Destroy(objects[1]);
  host.scene.Destroy(objects[4]);
  host.Step();
  EXPECT_EQ(MarkIds(), (std::vector<int>{0, 2, 3, 5, 6, 7}));
  add(8);
  // Single components and whole objects, after the list was closed up once.
  host.scene.Destroy(objects[6]->GetComponent<Mark>());
  host.scene.Destroy(objects[2]);
  host.Step();
  EXPECT_EQ(MarkIds(), (std::vector<int>{0, 3, 5, 7, 8}));
  // This round takes the two ends of the list, 8 from the back by the queue and 0 from the front
  // at once. Objects 6 and 8 live on without a Mark.
  host.scene.Destroy(objects[8]->GetComponent<Mark>());
  host.scene.DestroyImmediate(objects[0]);
  host.Step();
  EXPECT_EQ(MarkIds(), (std::vector<int>{3, 5, 7}));
}

TEST_F(RemovalTest, ASceneLoadRemovesEveryObjectNotKept) {
  GameObject* kept = Make("kept");
  Make("keptChild", kept);
  // Marking the root is enough: keptChild stays with it and makes up the count of three with kept
  // and fresh.
  host.scene.DontDestroyOnLoad(kept);
  GameObject* gone = Make("gone");
  Make("goneChild", gone);
  Make("alsoGone");
  host.Step();
  host.scene.LoadScene([](Scene& scene) { scene.CreateObject("fresh"); });
  EXPECT_EQ(Names(host.scene.roots()), (std::vector<std::string>{"kept", "fresh"}));
  EXPECT_EQ(host.scene.objectCount(), 3u);
  // Neither kept nor keptChild appears: staying through a load runs none of their removal hooks.
  EXPECT_EQ(calls, (std::vector<std::string>{"goneChild:disable", "goneChild:destroy", "gone:disable", "gone:destroy",
                                             "alsoGone:disable", "alsoGone:destroy"}));
}

TEST_F(RemovalTest, CollidersAndBodiesLeavingTheWorldInAnyOrderLeaveTheOthersWorking) {
  auto& world = host.scene.Service<PhysicsWorld>();
  world.SetGravity({0, -10});
  std::vector<GameObject*> walls, balls;
  for (int i = 0; i < 6; ++i) {
    GameObject* wall = host.scene.CreateObject("wall");
    wall->transform().SetPosition({i * 10.0f, 0});
    wall->AddComponent<BoxCollider>(Vector2{1, 1});
    walls.push_back(wall);
    GameObject* ball = host.scene.CreateObject("ball");
    ball->transform().SetPosition({i * 10.0f, 50});
    ball->AddComponent<RigidBody>();
    ball->AddComponent<CircleCollider>(0.25f);
    balls.push_back(ball);
  }
  host.Step();
  // Six balls and six walls: a wall counts as a body though it has no RigidBody.
  EXPECT_EQ(world.bodyCount(), 12);
  // Every wall is waiting to follow its transform; some go before the step.
  for (int i = 0; i < 6; ++i) walls[i]->transform().SetPosition({i * 10.0f, 5});
  // Takes walls 0, 2 and 3 and balls 5, 3 and 2, which leaves walls 1, 4, 5 and balls 0, 1, 4.
  for (int i : {0, 2, 3}) {
    host.scene.Destroy(walls[i]);
    host.scene.Destroy(balls[5 - i]);
  }
  host.Step();
  EXPECT_EQ(world.bodyCount(), 6);
  host.Step();
  for (int i : {1, 4, 5}) {
    // The middle of the bounds shows where the collider really is; the transform alone would read
    // 5 even if the move had been lost.
    auto bounds = walls[i]->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR((bounds.min.y + bounds.max.y) / 2, 5, 1e-4) << "wall " << i;
  }
  // The balls started at 50, so being lower shows that gravity still moves them.
  for (int i : {0, 1, 4}) EXPECT_LT(balls[i]->transform().position().y, 50) << "ball " << i;
}

TEST_F(RemovalTest, DrawingsThatLeaveKeepTheRestDrawingInTheirOrder) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    // The inner block ends Graphics before the renderer it was given is destroyed.
    Graphics graphics(renderer);
    std::vector<GameObject*> drawn;
    for (int i = 0; i < 7; ++i) {
      GameObject* o = host.scene.CreateObject("d" + std::to_string(i));
      // Even numbers get order 0 and odd ones 1, so d0, d2, d4, d6 come before d1, d3, d5.
      o->AddComponent<Painter>()->sortingOrder = i % 2;
      drawn.push_back(o);
    }
    host.Step();
    auto draw = [&] {
      calls.clear();
      host.scene.Service<DrawList>().DrawAll(graphics);
      return calls;
    };
    EXPECT_EQ(draw(), (std::vector<std::string>{"d0", "d2", "d4", "d6", "d1", "d3", "d5"}));
    // More than half leave between two draws; one leaves and comes back, joining at the end of its order.
    for (int i : {0, 3, 4, 6}) host.scene.Destroy(drawn[i]);
    drawn[2]->SetActive(false);
    host.Step();
    drawn[2]->SetActive(true);
    // d2 came back last but is drawn first, as its order 0 still goes before the 1 of d1 and d5.
    EXPECT_EQ(draw(), (std::vector<std::string>{"d2", "d1", "d5"}));
    // No step follows, so the very next draw must already leave d1 out.
    drawn[1]->SetActive(false);
    EXPECT_EQ(draw(), (std::vector<std::string>{"d2", "d5"}));
  }
  // The software renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
}

}  // namespace
}  // namespace engine
