/*
 * Cuts marked-up text into runs of one style each, in a single pass from left to right.
 * ParseRichText keeps a stack of colours and a bold depth; tags change them, and the text between
 * tags takes whatever is current. Colour values go through ParseRichColor, which takes hex digits
 * or a name from the table. A '<' that starts no valid tag is emitted as a character, so malformed
 * input never stops the parse.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Quotes come off only as a matching pair; a lone or mismatched one stays part of the value, and
// spaces inside the quotes are kept.
std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  return s;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = char(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct Named {
  const char* name;
  unsigned rgb;
};
// The colour names rich text commonly knows.
constexpr Named NAMES[] = {
    {"black", 0x000000},   {"blue", 0x0000FF},   {"brown", 0xA52A2A},  {"cyan", 0x00FFFF},      {"darkblue", 0x0000A0},
    {"gray", 0x808080},    {"green", 0x00FF00},  {"grey", 0x808080},   {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},   {"olive", 0x808000},     {"orange", 0xFF8000},
    {"purple", 0xA020F0},  {"red", 0xFF0000},    {"silver", 0xC0C0C0}, {"teal", 0x008080},      {"white", 0xFFFFFF},
    {"yellow", 0xFFFF00},
};

Color FromRgb(unsigned rgb, float alpha = 1) {
  return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, alpha};
}

}  // namespace

bool ParseRichColor(std::string_view value, Color& out) {
  value = Unquote(value);
  if (!value.empty() && value.front() == '#') {
    std::string_view digits = value.substr(1);
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return false;
    unsigned v[8] = {};
    for (std::size_t i = 0; i < digits.size(); ++i) {
      int h = Hex(digits[i]);
      if (h < 0) return false;
      v[i] = unsigned(h);
    }
    if (digits.size() == 3) {
      // One digit stands for a doubled pair: 8 becomes 8 * 17 = 136, which is 0x88, and F becomes
      // 255.
      out = {float(v[0] * 17) / 255.0f, float(v[1] * 17) / 255.0f, float(v[2] * 17) / 255.0f, 1};
      return true;
    }
    // Channel i is read from digits 2i and 2i + 1, so in #FF8000 channel 1 is 8 * 16 + 0 = 128.
    auto byte = [&](int i) { return float(v[2 * i] * 16 + v[2 * i + 1]) / 255.0f; };
    out = {byte(0), byte(1), byte(2), digits.size() == 8 ? byte(3) : 1.0f};
    return true;
  }
  std::string name = Lower(value);
  for (const auto& n : NAMES)
    if (name == n.name) {
      out = FromRgb(n.rgb);
      return true;
    }
  return false;
}

std::vector<RichRun> ParseRichText(std::string_view text, Color baseColor, bool baseBold) {
  std::vector<RichRun> runs;
  // The base colour sits at the bottom and is never popped, so colors.back() is valid throughout.
  std::vector<Color> colors{baseColor};
  int bold = baseBold ? 1 : 0;
  auto addText = [&](std::string_view piece) {
    if (piece.empty()) return;
    bool b = bold > 0;
    // Text in the style of the last run joins it, so a literal '<' does not split a sentence; a
    // sprite run is never extended.
    if (!runs.empty() && runs.back().sprite.empty() && runs.back().color == colors.back() && runs.back().bold == b)
      runs.back().text += piece;
    else
      runs.push_back({std::string(piece), colors.back(), b, {}});
  };

  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      addText(text.substr(i));
      break;
    }
    addText(text.substr(i, open - i));
    std::size_t close = text.find('>', open + 1);
    std::size_t nextOpen = text.find('<', open + 1);
    bool understood = false;
    // Another '<' before the '>' makes this one plain text, so a less-than sign ahead of a real
    // tag does not swallow it.
    if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
      std::string_view body = Trim(text.substr(open + 1, close - open - 1));
      std::string lower = Lower(body);
      understood = true;
      Color c;
      if (lower == "b") {
        ++bold;
      } else if (lower == "/b") {
        // The depth cannot drop below its start, so a stray closing tag does not undo bold that
        // came from the base style.
        if (bold > (baseBold ? 1 : 0)) --bold;
      } else if (lower == "/color") {
        if (colors.size() > 1) colors.pop_back();
      } else if (lower.rfind("color=", 0) == 0 && ParseRichColor(body.substr(6), c)) {
        colors.push_back(c);
      } else if (lower.rfind("sprite", 0) == 0 && lower.size() > 6 &&
                 std::isspace(static_cast<unsigned char>(lower[6]))) {
        std::string_view attribute = Trim(body.substr(6));
        std::string attributeLower = Lower(attribute);
        // Lower keeps the length, so a position found in the lowered copy is valid in the
        // original, from which the name is cut with its case intact.
        std::size_t eq = attributeLower.find('=');
        if (eq != std::string::npos && Trim(std::string_view(attributeLower).substr(0, eq)) == "name" &&
            !Unquote(attribute.substr(eq + 1)).empty())
          runs.push_back({{}, colors.back(), bold > 0, std::string(Unquote(attribute.substr(eq + 1)))});
        else
          understood = false;
      } else {
        understood = false;
      }
    }
    if (understood) {
      i = close + 1;
    } else {
      // Not a tag we know: the '<' is plain text and reading goes on right after it.
      addText(text.substr(open, 1));
      i = open + 1;
    }
  }
  return runs;
}

}  // namespace engine
