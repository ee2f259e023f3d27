/*
 * Checks which events the analytics manager hands to its SDK, with a recorder standing in for a
 * real one. SetUp puts the recorder on the singleton, the static send functions reach it through
 * that instance, and the tests read the recorded events back in order. Plain events, the level
 * number, a map of mixed values and a manager without an SDK are covered.
 */
#include "game/services/analytics_events_manager.h"

#include <gtest/gtest.h>

#include "engine/host/test_host.h"
#include "support/singletons.h"

namespace game {
namespace {

using engine::AnalyticsParameter;

/// An analytics SDK that keeps what it was given.
struct RecordingAnalytics : engine::Analytics {
  struct Event {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    // Tells which overload was called: a call with an empty list would otherwise look the same as
    // one without parameters.
    bool withParameters;
  };
  std::vector<Event> events;
  void LogEvent(const std::string& name) override { events.push_back({name, {}, false}); }
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
    events.push_back({name, parameters, true});
  }
};

class AnalyticsEventsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first, so the recorder goes onto the instance that this test's sends will
    // use.
    testing_support::ResetSingletons();
    AnalyticsEventsManager::Instance()->analytics = recorder;
  }
  void TearDown() override { testing_support::ResetSingletons(); }

  engine::TestHost host;
  std::shared_ptr<RecordingAnalytics> recorder = std::make_shared<RecordingAnalytics>();
};

TEST_F(AnalyticsEventsManagerTest, EachOperationSendsItsEventByItsExactName) {
  struct Case {
    void (*send)();
    const char* name;
  } cases[] = {
      {&AnalyticsEventsManager::SendGamePlayedEvent, "game_played"},
      {&AnalyticsEventsManager::SendFreeRunModePlayedEvent, "free_run_mode_played"},
      {&AnalyticsEventsManager::SendCampaignModePlayedEvent, "campaign_mode_played"},
      {&AnalyticsEventsManager::SendNewRecordEvent, "new_record"},
      {&AnalyticsEventsManager::SendSkillBoughtEvent, "skill_bought"},
  };
  for (const auto& c : cases) {
    recorder->events.clear();
    c.send();
    // Stops the test here if nothing was sent, since the next lines read the first event.
    ASSERT_EQ(recorder->events.size(), 1u) << c.name;
    EXPECT_EQ(recorder->events[0].name, c.name);
    EXPECT_FALSE(recorder->events[0].withParameters) << c.name;
  }
}

TEST_F(AnalyticsEventsManagerTest, LevelCompletedCarriesTheLevelAsA64BitIntegerEveryTime) {
  AnalyticsEventsManager::SendLevelCompletedEvent(3);
  // The same level sent again must give a second event; repeats are not merged.
  AnalyticsEventsManager::SendLevelCompletedEvent(3);
  ASSERT_EQ(recorder->events.size(), 2u);
  for (const auto& event : recorder->events) {
    EXPECT_EQ(event.name, "level_completed");
    ASSERT_EQ(event.parameters.size(), 1u);
    EXPECT_EQ(event.parameters[0], AnalyticsParameter("level", std::int64_t{3}));
  }
}

TEST_F(AnalyticsEventsManagerTest, MapValuesBecomeIntegersWhen32BitAndTextOtherwiseInTheMapsOrder) {
  AnalyticsEventsManager::EventData data;
  data.Set("name", "abc");
  data.Set("count", 7);
  // 5000000000 is above the 32-bit maximum of 2147483647, so it is expected as text although it is
  // a whole number.
  data.Set("big", std::int64_t{5000000000});
  data.Set("ratio", 1.5);
  data.Set("flag", true);
  // Written as a subtraction to stay an int: 2147483648 alone does not fit one, so negating it
  // would give a wider type.
  data.Set("negative", -2147483647 - 1);
  auto parameters = AnalyticsEventsManager::ConvertDictionaryDataToParameters(data);
  std::vector<AnalyticsParameter> expected{
      {"name", std::string("abc")},  {"count", std::int64_t{7}},    {"big", std::string("5000000000")},
      {"ratio", std::string("1.5")}, {"flag", std::string("true")}, {"negative", std::int64_t{-2147483648LL}},
  };
  EXPECT_EQ(parameters, expected);
  EXPECT_TRUE(AnalyticsEventsManager::ConvertDictionaryDataToParameters({}).empty());

  AnalyticsEventsManager::SendAnalyticsEvent("custom", data);
  ASSERT_EQ(recorder->events.size(), 1u);
  EXPECT_EQ(recorder->events[0].parameters, expected);
}

TEST_F(AnalyticsEventsManagerTest, WithoutAnSdkEventsAreDropped) {
  // The fixture holds its own shared pointer, so the recorder can still be read after the manager
  // lets go of it.
  AnalyticsEventsManager::Instance()->analytics = nullptr;
  AnalyticsEventsManager::SendGamePlayedEvent();
  AnalyticsEventsManager::SendLevelCompletedEvent(1);
  EXPECT_TRUE(recorder->events.empty());
}

}  // namespace
}  // namespace game
