#pragma once
#include <string>

namespace engine {

/// The shortest text that reads back as the same number ("0.1", "3", "1e+20").
std::string ShortestText(double value);
std::string ShortestText(float value);

/// The same found by trying printf's precisions, for a standard library without floating-point
/// to_chars (the browser build's); the desktop tests hold it to to_chars.
std::string ShortestTextByTrying(double value);
std::string ShortestTextByTrying(float value);

}  // namespace engine
