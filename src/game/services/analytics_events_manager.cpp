/*
 * Turns the game's event calls into calls on the analytics SDK. The named operations go through
 * the two SendAnalyticsEvent overloads, which look up the scene's manager at each call and drop
 * the event when the manager or its SDK is absent. Event data is converted to SDK parameters only
 * once an SDK has been found.
 */
#include "game/services/analytics_events_manager.h"

#include "engine/core/number_text.h"

namespace game {
namespace {

// Every alternative of EventValue has an exact overload here, so true becomes "true" and not "1".
// A type added to the variant needs its own overload, or it may fail to compile or convert to
// another one.
std::string TextOf(const AnalyticsEventsManager::EventValue& value) {
  struct {
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(double v) const { return engine::ShortestText(v); }
  } text;
  return std::visit(text, value);
}

}  // namespace

// The pointer is borrowed from the manager's shared_ptr: use it at once and do not keep it.
engine::Analytics* AnalyticsEventsManager::Sdk() {
  AnalyticsEventsManager* manager = Instance();
  return manager ? manager->analytics.get() : nullptr;
}

void AnalyticsEventsManager::SendGamePlayedEvent() { SendAnalyticsEvent("game_played"); }
void AnalyticsEventsManager::SendFreeRunModePlayedEvent() { SendAnalyticsEvent("free_run_mode_played"); }
void AnalyticsEventsManager::SendCampaignModePlayedEvent() { SendAnalyticsEvent("campaign_mode_played"); }
void AnalyticsEventsManager::SendNewRecordEvent() { SendAnalyticsEvent("new_record"); }
void AnalyticsEventsManager::SendSkillBoughtEvent() { SendAnalyticsEvent("skill_bought"); }

void AnalyticsEventsManager::SendLevelCompletedEvent(int level) {
  EventData data;
  data.Set("level", level);
  SendAnalyticsEvent("level_completed", data);
}

void AnalyticsEventsManager::SendAnalyticsEvent(const std::string& eventName) {
  if (engine::Analytics* sdk = Sdk()) sdk->LogEvent(eventName);
}

void AnalyticsEventsManager::SendAnalyticsEvent(const std::string& eventName, const EventData& eventData) {
  if (engine::Analytics* sdk = Sdk()) sdk->LogEvent(eventName, ConvertDictionaryDataToParameters(eventData));
}

std::vector<engine::AnalyticsParameter> AnalyticsEventsManager::ConvertDictionaryDataToParameters(
    const EventData& eventData) {
  std::vector<engine::AnalyticsParameter> parameters;
  parameters.reserve(eventData.size());
  for (const auto& [name, value] : eventData) {
    // Only int stays a number: an int 7 is sent as the integer 7, a std::int64_t 7 as the text
    // "7".
    if (const int* number = std::get_if<int>(&value))
      parameters.emplace_back(name, std::int64_t{*number});
    else
      parameters.emplace_back(name, TextOf(value));
  }
  return parameters;
}

}  // namespace game
