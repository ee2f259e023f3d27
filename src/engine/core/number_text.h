#pragma once
#include <string>

namespace engine {

/// The shortest text that reads back as the same number ("0.1", "3", "1e+20").
std::string ShortestText(double value);
std::string ShortestText(float value);

}  // namespace engine
