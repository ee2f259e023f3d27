#include "engine/core/number_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// The browser build's standard library has no floating-point to_chars: the fewest digits that read
// back the same, found by trying.
template <typename T>
std::string ByTrying(T value, int mostDigits) {
  char buffer[40];
  for (int digits = 1; digits < mostDigits; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (static_cast<T>(std::strtod(buffer, nullptr)) == value) return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.*g", mostDigits, static_cast<double>(value));
  return buffer;
}

template <typename T>
std::string Shortest(T value, int mostDigits) {
#if defined(__EMSCRIPTEN__)
  return ByTrying(value, mostDigits);
#else
  (void)mostDigits;
  char buffer[40];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
#endif
}

}  // namespace

std::string ShortestText(double value) { return Shortest(value, 17); }
std::string ShortestText(float value) { return Shortest(value, 9); }

}  // namespace engine
