/*
 * Builds the demo network's settings by starting from the defaults and letting three environment
 * variables each replace one field, so a bad value costs a warning and never stops the start.
 */
#include "engine/ads/demo_ad_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

void ReadNumber(const char* variable, float low, float high, float& value) {
  const char* text = std::getenv(variable);
  if (!text || !*text) return;
  char* end = nullptr;
  float read = std::strtof(text, &end);
  // strtof stops at the first character it cannot use, so "1.5s" is refused for its 's'; "nan"
  // parses whole and would pass through the clamp.
  if (end == text || *end != '\0' || !std::isfinite(read)) {
    Log::Warning(std::string(variable) + " is not a number: '" + text + "'; keeping " + std::to_string(value));
    return;
  }
  value = std::clamp(read, low, high);
}

}  // namespace

DemoAdSettings DemoAdSettings::FromEnvironment() {
  DemoAdSettings settings;
  // An hour bounds the delays, so a typo cannot park the adverts for ever.
  ReadNumber("SKYHOOK_ADS_DELAY", 0, 3600, settings.loadDelaySeconds);
  ReadNumber("SKYHOOK_ADS_FILL", 0, 1, settings.fillRate);
  ReadNumber("SKYHOOK_ADS_CLOSE_DELAY", 0, 3600, settings.closeDelaySeconds);
  return settings;
}

}  // namespace engine
