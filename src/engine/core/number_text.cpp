#include "engine/core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// The fewest significant digits that read back the same, found by trying; then, as to_chars does, the
// plain or the exponent form, whichever is shorter (the plain one when they tie).
template <typename T>
std::string ByTrying(T value, int mostDigits) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  char exponentForm[64];
  int digits = 1;
  for (; digits < mostDigits; ++digits) {
    std::snprintf(exponentForm, sizeof exponentForm, "%.*e", digits - 1, static_cast<double>(value));
    if (static_cast<T>(std::strtod(exponentForm, nullptr)) == value) break;
  }
  std::snprintf(exponentForm, sizeof exponentForm, "%.*e", digits - 1, static_cast<double>(value));
  int exponent = std::atoi(std::strchr(exponentForm, 'e') + 1);
  char plainForm[400];
  std::snprintf(plainForm, sizeof plainForm, "%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(value));
  return std::strlen(plainForm) <= std::strlen(exponentForm) ? plainForm : exponentForm;
}

template <typename T>
std::string Shortest(T value, int mostDigits) {
#if defined(__EMSCRIPTEN__)
  return ByTrying(value, mostDigits);  // no floating-point to_chars in its library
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
std::string ShortestTextByTrying(double value) { return ByTrying(value, 17); }
std::string ShortestTextByTrying(float value) { return ByTrying(value, 9); }

}  // namespace engine
