/*
 * Splits declared names at capitals for display and compares names without regard to letter case,
 * byte by byte through the C character functions.
 */
#include "game/core/enums.h"

#include <cctype>

namespace game {

std::string Enums::SplitWords(std::string_view name) {
  std::string out;
  for (char ch : name) {
    if (std::isupper(static_cast<unsigned char>(ch))) out += ' ';
    out += ch;
  }
  // The capital that opens a name also got a space: " Slow Motion" becomes "Slow Motion", and an
  // empty name stays empty.
  out.erase(0, out.find_first_not_of(' ') == std::string::npos ? out.size() : out.find_first_not_of(' '));
  return out;
}

bool Enums::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace game
