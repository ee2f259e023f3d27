#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/analytics/analytics.h"
#include "game/core/ordered_map.h"
#include "game/core/singleton.h"

namespace game {

/// The game's analytics events, one operation per event. The operations are class-wide; they report
/// through the scene's manager, which holds the analytics SDK, and drop the event when there is none.
/// Fire and forget: nothing is read back.
class AnalyticsEventsManager : public Singleton<AnalyticsEventsManager> {
 public:
  /// A parameter's value as the game hands it over: a 32-bit integer or any other value.
  using EventValue = std::variant<int, std::int64_t, double, bool, std::string>;
  using EventData = OrderedMap<std::string, EventValue>;

  /// The SDK events go to; none drops them. Set when the scene is built.
  std::shared_ptr<engine::Analytics> analytics;

  static void SendGamePlayedEvent();
  static void SendFreeRunModePlayedEvent();
  static void SendCampaignModePlayedEvent();
  static void SendNewRecordEvent();
  static void SendSkillBoughtEvent();
  static void SendLevelCompletedEvent(int level);

  static void SendAnalyticsEvent(const std::string& eventName);
  static void SendAnalyticsEvent(const std::string& eventName, const EventData& eventData);
  /// One SDK parameter per entry, in the map's order: 32-bit integers widened to 64 bits, every
  /// other value as its text.
  static std::vector<engine::AnalyticsParameter> ConvertDictionaryDataToParameters(const EventData& eventData);

 private:
  static engine::Analytics* Sdk();
};

}  // namespace game
