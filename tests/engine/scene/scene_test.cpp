/*
 * Checks the scene's object tree and frame loop: hook order, activation, destruction, copying,
 * scene loads, transforms, time and pointer input. Small components defined here either count
 * their calls or append a tagged line to a shared list, and the tests compare that list with the
 * exact expected sequence. The list belongs to the SceneTest fixture and is reached through
 * g_calls, which is set only while a fixture test runs. Tests usually clear it after setup, so
 * that only the calls under test are compared.
 */
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/host/test_host.h"
#include "engine/scene/clone_map.h"
#include "support/log_capture.h"

using namespace engine;

namespace {

// Points at the running fixture's calls list. Hooks have no other way to reach the fixture, so
// SetUp sets it and TearDown clears it before the list goes away.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public ComponentOf<Recorder> {
 public:
  std::string tag = "r";
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
  void FixedUpdate() override { Note("fixed"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  // Writes entries such as "r:awake". The null check matters because the host member outlives
  // TearDown, so hooks that run while the scene is torn down find no list and record nothing.
  void Note(const char* what) {
    if (g_calls) g_calls->push_back(tag + ":" + what);
  }
};

class Linker : public ComponentOf<Linker> {
 public:
  Ref<GameObject> inside;
  Ref<GameObject> outside;
  Linker* sibling = nullptr;
  // Each field has to be passed to the map by hand, the plain sibling pointer included. A field
  // left out here would not be redirected into the copy by this method.
  void RemapReferences(const CloneMap& map) override {
    map.Remap(inside);
    map.Remap(outside);
    map.Remap(sibling);
  }
};

class Thrower : public ComponentOf<Thrower> {
 public:
  void Update() override { throw std::runtime_error("boom in update"); }
};

class Counter : public ComponentOf<Counter> {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  TestHost host;
  // Declared after host and so destroyed before it, which is why TearDown has to clear g_calls
  // first.
  std::vector<std::string> calls;
};

TEST_F(SceneTest, HooksRunInFramePhaseOrderAndStartComesBeforeTheFirstFrame) {
  host.scene.physicsStep = [this](float) { calls.push_back("physics"); };
  host.scene.CreateObject("A")->AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r:awake", "r:enable"}));
  calls.clear();
  // One frame of 1/60 s is exactly one physics step, so "r:fixed" and "physics" appear once each.
  // The second frame below must not repeat "r:start".
  host.Step(1.0f / 60.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"r:start", "r:update", "r:late", "r:fixed", "physics"}));
  calls.clear();
  host.Step(1.0f / 60.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"r:update", "r:late", "r:fixed", "physics"}));
}

// Records the frame's physics steps and the step fraction it sees after them.
class PoseFollower : public ComponentOf<PoseFollower> {
 public:
  std::vector<std::string>* calls = nullptr;
  std::vector<float> fractions;
  void PostPhysicsUpdate() override {
    calls->push_back("post");
    fractions.push_back(scene().time.fixedStepFraction);
  }
};

TEST_F(SceneTest, PostPhysicsUpdateRunsAfterTheStepsEveryFrameEvenWithoutAStep) {
  host.scene.physicsStep = [this](float) { calls.push_back("physics"); };
  auto* follower = host.scene.CreateObject("A")->AddComponent<PoseFollower>();
  follower->calls = &calls;
  host.scene.CreateObject("B")->AddComponent<Recorder>();
  // Drops the awake and enable entries that adding the Recorder has just made.
  calls.clear();
  host.Step(1.0f / 90.0f);  // no step yet
  host.Step(1.0f / 45.0f);  // two steps
  // With steps of 1/60 s, the first frame of 1/90 s is too short for one. The second brings the
  // total to 1/90 + 2/90 = 1/30 s, which is two steps, and "post" comes once after both.
  EXPECT_EQ(calls, (std::vector<std::string>{"r:start", "r:update", "r:late", "post", "r:update", "r:late", "r:fixed",
                                             "physics", "r:fixed", "physics", "post"}));
  // It sees the fraction of a step the frame leaves over, as drawing does.
  ASSERT_EQ(follower->fractions.size(), 2u);
  // 1/90 s left over, divided by a step of 1/60 s, is 60/90 of a step.
  EXPECT_NEAR(follower->fractions[0], 60.0f / 90.0f, 1e-4f);
  EXPECT_NEAR(follower->fractions[1], 0.0f, 1e-3f);
}

TEST_F(SceneTest, BatchWakesComponentsOnlyWhenEveryReferenceIsWired) {
  Linker* linker = nullptr;
  {
    Scene::Batch batch(host.scene);
    linker = host.scene.CreateObject("A")->AddComponent<Linker>();
    host.scene.CreateObject("B")->AddComponent<Recorder>();
    // Inside the batch the Recorder is already added, yet Awake and OnEnable have not run. They
    // run when the batch goes out of scope, after the reference below is set.
    EXPECT_TRUE(calls.empty());
    linker->inside = host.scene.CreateObject("C");
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"r:awake", "r:enable"}));
}

TEST_F(SceneTest, InactiveObjectsGetNoFrameCallsAndWakeWhenActivated) {
  GameObject* parent = host.scene.CreateObject("Parent");
  GameObject* child = host.scene.CreateObject("Child", parent);
  parent->SetActive(false);
  // Added while the parent is inactive, so the three frames that follow must not update it,
  // although the child's own flag is still on.
  auto* counter = child->AddComponent<Counter>();
  host.Steps(3);
  EXPECT_EQ(counter->updates, 0);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  host.Steps(2);
  EXPECT_EQ(counter->updates, 2);
}

TEST_F(SceneTest, EnableAndDisableFollowTheHierarchy) {
  GameObject* parent = host.scene.CreateObject("Parent");
  GameObject* child = host.scene.CreateObject("Child", parent);
  child->AddComponent<Recorder>();
  calls.clear();
  parent->SetActive(false);
  child->SetActive(false);  // already off through its parent: no second disable
  parent->SetActive(true);  // child stays off by its own flag
  child->SetActive(true);
  // One disable and one enable for four SetActive calls: hooks follow changes of the effective
  // state, not of each flag.
  EXPECT_EQ(calls, (std::vector<std::string>{"r:disable", "r:enable"}));
}

TEST_F(SceneTest, DestroyWaitsForTheEndOfTheFrameAndRunsTheHookOnce) {
  GameObject* object = host.scene.CreateObject("A");
  object->AddComponent<Recorder>();
  // Runs Start now, so that "r:start" does not show up in the list compared at the end.
  host.Step();
  Ref<GameObject> ref = object;
  calls.clear();
  host.scene.Destroy(object);
  // The second request for the same object must not lead to a second OnDisable or OnDestroy.
  host.scene.Destroy(object);
  EXPECT_TRUE(ref);  // still there until the frame ends
  host.Step();
  EXPECT_FALSE(ref);
  // The doomed object still gets its full frame of calls before the disable and destroy hooks run.
  EXPECT_EQ(calls, (std::vector<std::string>{"r:update", "r:late", "r:fixed", "r:disable", "r:destroy"}));
}

TEST_F(SceneTest, DestroyImmediateRemovesTheWholeTreeNow) {
  GameObject* parent = host.scene.CreateObject("Parent");
  Ref<GameObject> child = host.scene.CreateObject("Child", parent);
  host.scene.DestroyImmediate(parent);
  EXPECT_FALSE(child);
  EXPECT_EQ(host.scene.objectCount(), 0u);
  // A frame on the emptied scene must run without touching the removed objects.
  host.Step();
}

TEST_F(SceneTest, TemplateCopyPointsInsideReferencesIntoTheCopy) {
  GameObject* outside = host.scene.CreateObject("Outside");
  GameObject* original = host.scene.CreateObject("Template");
  GameObject* part = host.scene.CreateObject("Part", original);
  part->transform().SetLocalPosition({2, 3});
  auto* linker = original->AddComponent<Linker>();
  auto* other = part->AddComponent<Linker>();
  // One reference for each case: a child object and a component inside the copied tree, and an
  // object outside it.
  linker->inside = part;
  linker->outside = outside;
  linker->sibling = other;

  GameObject* copy = host.scene.Instantiate(*original);
  auto* copied = copy->GetComponent<Linker>();
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copy->childCount(), 1u);
  GameObject* copiedPart = copy->GetChild(0);
  EXPECT_EQ(copied->inside.Get(), copiedPart);
  // The outside object is not part of the copy, so this reference keeps its old target.
  EXPECT_EQ(copied->outside.Get(), outside);
  EXPECT_EQ(copied->sibling, copiedPart->GetComponent<Linker>());
  EXPECT_EQ(copiedPart->transform().localPosition(), (Vector3{2, 3}));
  EXPECT_EQ(copiedPart->name, "Part");
}

TEST_F(SceneTest, TemplateCopyWakesAfterItsReferencesAreRemapped) {
  GameObject* original = host.scene.CreateObject("Template");
  // The tag is set after the original woke as "r". The copy's first entry reads "t:awake", so its
  // fields are filled in before Awake runs.
  original->AddComponent<Recorder>()->tag = "t";
  calls.clear();
  host.scene.Instantiate(*original);
  EXPECT_EQ(calls, (std::vector<std::string>{"t:awake", "t:enable"}));
}

TEST_F(SceneTest, AThrowingHookIsLoggedAndTheLoopGoesOn) {
  testing_support::LogCapture log;
  host.scene.CreateObject("Bad")->AddComponent<Thrower>();
  auto* counter = host.scene.CreateObject("Good")->AddComponent<Counter>();
  host.Steps(3);
  EXPECT_EQ(counter->updates, 3);
  // One error for each of the three frames: the throwing component stays in the loop and is called
  // again.
  ASSERT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_EQ(log.lines[0].text, "boom in update");
}

TEST_F(SceneTest, KeptObjectsSurviveASceneLoadAndTheLoadIsAnnounced) {
  GameObject* kept = host.scene.CreateObject("Kept");
  host.scene.CreateObject("KeptChild", kept);
  Ref<GameObject> dropped = host.scene.CreateObject("Dropped");
  // Passes the child on purpose: its root "Kept" must survive the load as well.
  host.scene.DontDestroyOnLoad(kept->GetChild(0));
  int loaded = 0;
  auto sub = host.scene.SceneLoaded.Subscribe([&] { ++loaded; });
  host.scene.LoadScene([](Scene& s) { s.CreateObject("Fresh"); });
  EXPECT_FALSE(dropped);
  EXPECT_NE(host.scene.Find("Kept"), nullptr);
  EXPECT_NE(host.scene.Find("Fresh"), nullptr);
  EXPECT_EQ(loaded, 1);
}

TEST_F(SceneTest, SiblingOrderAndWorldTransform) {
  GameObject* parent = host.scene.CreateObject("Parent");
  GameObject* a = host.scene.CreateObject("A", parent);
  GameObject* b = host.scene.CreateObject("B", parent);
  b->SetAsFirstSibling();
  EXPECT_EQ(parent->GetChild(0), b);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  a->SetAsLastSibling();
  // Already the last of two, so the index stays 1.
  EXPECT_EQ(a->GetSiblingIndex(), 1);

  parent->transform().SetLocalPosition({10, 0});
  parent->transform().SetLocalScale({1, -1, 1});
  a->transform().SetLocalPosition({1, 2});
  // The parent's scale applies before its position: x = 10 + 1 * 1 = 11, y = 0 + 2 * -1 = -2.
  Vector3 world = a->transform().position();
  EXPECT_FLOAT_EQ(world.x, 11);
  EXPECT_FLOAT_EQ(world.y, -2);
  // The inverse of the same mapping: x = (5 - 10) / 1 = -5, y = (5 - 0) / -1 = -5.
  a->transform().SetPosition({5, 5});
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, -5);
  EXPECT_FLOAT_EQ(a->transform().localPosition().y, -5);

  parent->transform().SetLocalScale({1, 1, 1});
  parent->transform().SetLocalRotation(90);
  world = a->transform().position();  // local (-5,-5) turned a quarter
  // A quarter turn takes (x, y) to (-y, x), so (-5, -5) becomes (5, -5), and the parent's position
  // adds 10 to x.
  EXPECT_NEAR(world.x, 15, 1e-4);
  EXPECT_NEAR(world.y, -5, 1e-4);
}

TEST_F(SceneTest, ScaledTimeFollowsTheTimeScaleAndLongFramesAreCapped) {
  host.scene.time.timeScale = 0.5f;
  host.Step(0.1f);
  EXPECT_FLOAT_EQ(host.scene.time.deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(host.scene.time.unscaledDeltaTime, 0.1f);
  host.scene.time.timeScale = 1;
  // Far above the cap, and with a time scale of 1, so the scaled delta equals the cap itself.
  host.Step(5.0f);
  EXPECT_FLOAT_EQ(host.scene.time.deltaTime, host.scene.time.maximumDeltaTime);
}

TEST_F(SceneTest, PhysicsStepsFollowScaledTime) {
  int steps = 0;
  host.scene.physicsStep = [&](float) { ++steps; };
  host.Steps(60);
  EXPECT_EQ(steps, 60);
  steps = 0;
  host.scene.time.timeScale = 0.5f;
  // Half speed gives each frame half a step, so a physics step falls due every second frame.
  host.Steps(60);
  EXPECT_EQ(steps, 30);
  steps = 0;
  host.scene.time.timeScale = 0;
  host.Steps(60);
  EXPECT_EQ(steps, 0);
}

TEST_F(SceneTest, PointerFlagsLastOneFrame) {
  struct Watcher : ComponentOf<Watcher> {
    std::vector<std::string> seen;
    void Update() override {
      auto& in = scene().input;
      // D, H and U stand for down, held and up, joined in that order for each frame.
      seen.push_back(std::string(in.GetPointerDown() ? "D" : "") + (in.GetPointer() ? "H" : "") +
                     (in.GetPointerUp() ? "U" : ""));
    }
  };
  auto* w = host.scene.CreateObject("W")->AddComponent<Watcher>();
  host.Press();
  host.Step();
  host.Step();
  host.Release();
  host.Step();
  // Press and release before the same frame: both edges must be seen, but the pointer no longer
  // counts as held, hence "DU" without H.
  host.Press();
  host.Release();
  host.Step();
  EXPECT_EQ(w->seen, (std::vector<std::string>{"DH", "H", "U", "DU"}));
}

}  // namespace

namespace {
// Has no per-frame hook, so Start is the only call it can get from the loop.
class StartOnly : public ComponentOf<StartOnly> {
 public:
  int starts = 0;
  void Start() override { ++starts; }
};
}  // namespace

TEST(SceneFrameCalls, ComponentsWithoutFrameHooksStillStartOnceAndWakeAgainAfterReactivation) {
  TestHost host;
  auto* object = host.scene.CreateObject("A");
  auto* c = object->AddComponent<StartOnly>();
  host.Steps(2);
  EXPECT_EQ(c->starts, 1);
  object->SetActive(false);
  host.Step();
  object->SetActive(true);
  host.Steps(2);
  // Reactivation must not run Start a second time.
  EXPECT_EQ(c->starts, 1);
}
