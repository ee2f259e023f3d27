#include "game/core/singleton.h"

#include <gtest/gtest.h>

#include "engine/host/test_host.h"
#include "support/log_capture.h"
#include "support/run_self.h"
#include "support/singletons.h"

using namespace game;
using engine::LogLevel;

namespace {
class Manager : public Singleton<Manager> {};

struct SingletonTest : ::testing::Test {
  void SetUp() override { testing_support::ResetSingletons(); }
  void TearDown() override { testing_support::ResetSingletons(); }
  engine::TestHost host;
};

TEST_F(SingletonTest, MissingInstanceIsCreatedOnceAndNamed) {
  testing_support::LogCapture log;
  Manager* first = Manager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name, "(singleton) Manager");
  std::size_t lines = log.lines.size();
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(log.lines.size(), lines);  // no second search, no second message
  EXPECT_EQ(host.scene.FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(SingletonTest, SceneObjectIsFoundAndKeptAcrossLoads) {
  testing_support::LogCapture log;
  {
    engine::Scene::Batch batch(host.scene);
    host.scene.CreateObject("GameManager")->AddComponent<Manager>();
  }
  EXPECT_EQ(Manager::Instance()->gameObject().name, "GameManager");
  ASSERT_FALSE(log.lines.empty());
  EXPECT_EQ(log.lines[0].text, "[Singleton] Using instance already created: GameManager");
  host.scene.LoadScene(nullptr);
  EXPECT_NE(host.scene.Find("GameManager"), nullptr);
}

TEST_F(SingletonTest, AfterDestructionReadsWarnUntilANewObjectComes) {
  Manager* first = Manager::Instance();
  host.scene.Destroy(&first->gameObject());
  host.Step();
  testing_support::LogCapture log;
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_EQ(Manager::Instance(), nullptr);
  ASSERT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_EQ(
      log.lines[0].text,
      "[Singleton] Instance 'Manager' already destroyed on application quit. Won't create again - returning null.");
  host.scene.CreateObject("Fresh")->AddComponent<Manager>();
  EXPECT_NE(Manager::Instance(), nullptr);
}

TEST_F(SingletonTest, DuplicateIsReportedAndDestroysItself) {
  testing_support::LogCapture log;
  {
    engine::Scene::Batch batch(host.scene);
    host.scene.CreateObject("One")->AddComponent<Manager>();
    host.scene.CreateObject("Two")->AddComponent<Manager>();
  }
  host.Step();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.lines[0].text,
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
            "scene might fix it.");
  auto survivors = host.scene.FindObjectsOfType<Manager>();
  ASSERT_EQ(survivors.size(), 1u);
  EXPECT_EQ(Manager::Instance(), survivors[0]);
}
}  // namespace

namespace {
// Two tests in a row, run only by the one after them in a process of their own: the first leaves its
// instance to the end of its scene, which marks the type as quitting.
TEST(SingletonBetweenTests, DISABLED_1_LeavesItsInstanceToTheSceneEnd) {
  engine::TestHost host;
  EXPECT_NE(Manager::Instance(), nullptr);
}
TEST(SingletonBetweenTests, DISABLED_2_FindsNoInstanceLeftAndMakesItsOwn) {
  engine::TestHost host;
  Manager* made = Manager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(host.scene.FindObjectsOfType<Manager>().size(), 1u);
}

TEST(SingletonBetweenTests, ATestGetsFreshSingletonsWhateverTheTestBeforeLeft) {
  auto run =
      testing_support::RunSelf("--gtest_also_run_disabled_tests --gtest_filter='SingletonBetweenTests.DISABLED_*'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("[  PASSED  ] 2 tests"), std::string::npos) << run.output;
}

// The reset point destroys what still lives, including a singleton that another's destroy hook
// brought back, and clears the quitting flag of each type.
class Revived : public Singleton<Revived> {};
class Reviver : public Singleton<Reviver> {
 public:
  void OnDestroy() override {
    Singleton<Reviver>::OnDestroy();
    Revived::Instance();
  }
};

TEST(SingletonReset, DestroysEveryLivingInstanceAndOnesMadeWhileDestroying) {
  engine::TestHost host;
  Reviver::Instance();
  Revived::Instance();  // newer, so reset first; then the reviver's destroy hook makes it again
  testing_support::ResetSingletons();
  EXPECT_TRUE(host.scene.FindObjectsOfType<Revived>().empty());
  EXPECT_TRUE(host.scene.FindObjectsOfType<Reviver>().empty());
  EXPECT_FALSE(Revived::Exists());
  EXPECT_NE(Revived::Instance(), nullptr);  // not quitting
}
}  // namespace
