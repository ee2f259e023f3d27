#include "game/core/singleton.h"

#include <gtest/gtest.h>

#include "engine/host/test_host.h"
#include "support/log_capture.h"

using namespace game;
using engine::LogLevel;

namespace {
class Manager : public Singleton<Manager> {};

struct SingletonTest : ::testing::Test {
  void SetUp() override { Manager::ResetInstance(); }
  void TearDown() override { Manager::ResetInstance(); }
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
  EXPECT_EQ(log.lines[0].text,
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
