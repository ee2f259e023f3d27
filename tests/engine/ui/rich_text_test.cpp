/*
 * Checks the rich text parser by flattening the runs it returns into a short string and comparing
 * that with a table of expected strings. Describe does the flattening, so a wrong split, style or
 * sprite shows up as a readable difference. Further tests look at the base style and at colour
 * parsing directly.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include "test_colors.h"

namespace engine {
namespace {

using testing_ui::GREEN;
using testing_ui::WHITE;
// The green channel is 128 of 255, which Describe prints as 80 in ff8000ff.
constexpr Color ORANGE{1, 128 / 255.0f, 0, 1};

// Writes each run in brackets, with its style after bars: bold green "both" becomes
// [both|b|00ff00ff].
std::string Describe(const std::vector<RichRun>& runs) {
  std::string out;
  for (const auto& r : runs) {
    out += "[";
    if (!r.sprite.empty())
      out += "sprite:" + r.sprite;
    else
      out += r.text;
    if (r.bold) out += "|b";
    // White goes unprinted because the table is parsed with white as its base colour, which keeps
    // plain runs short.
    if (!(r.color == WHITE)) {
      char buf[32];
      // Adding .5f rounds to the nearest byte; a bare cast could turn a channel just under 128
      // into 127.
      std::snprintf(buf, sizeof buf, "|%02x%02x%02x%02x", int(r.color.r * 255 + .5f), int(r.color.g * 255 + .5f),
                    int(r.color.b * 255 + .5f), int(r.color.a * 255 + .5f));
      out += buf;
    }
    out += "]";
  }
  return out;
}

// Neighbouring runs of equal style must come back merged, as in [abc|b], and closing an inner
// colour returns to the outer one. A rejected colour tag stays as text, yet its closer is dropped
// because nothing was opened.
TEST(RichTextTest, ParsesTheTagsTheGameWrites) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"plain", "[plain]"},
      {"<color=green>+500</color> lives", "[+500|00ff00ff][ lives]"},
      {"Can you reach <color=orange>150</color> m?", "[Can you reach ][150|ff8000ff][ m?]"},
      {"<color=#ff0000>red</color>", "[red|ff0000ff]"},
      {"<color=#00FF0080>half</color>", "[half|00ff0080]"},
      {"<color=#0f0>short</color>", "[short|00ff00ff]"},
      {"<color=\"orange\">q</color>", "[q|ff8000ff]"},
      {"<COLOR=Green>x</Color>", "[x|00ff00ff]"},
      {"<b>Level</b><color=orange>3</color>/5", "[Level|b][3|ff8000ff][/5]"},
      {"<b>a<b>b</b>c</b>d", "[abc|b][d]"},
      {"<color=green>a<color=orange>b</color>c</color>", "[a|00ff00ff][b|ff8000ff][c|00ff00ff]"},
      {"<b><color=green>both</color></b>", "[both|b|00ff00ff]"},
      {"Collect <color=orange>10</color><sprite name=\"Coins\">", "[Collect ][10|ff8000ff][sprite:Coins]"},
      {"+5<sprite name=Gems>!", "[+5][sprite:Gems][!]"},
      {"<sprite name='Lives'>", "[sprite:Lives]"},
      // Unknown and malformed tags stay as written; closers with nothing open are dropped.
      {"<i>soft</i>", "[<i>soft</i>]"},
      {"<color=nocolour>x</color>", "[<color=nocolour>x]"},
      {"<color=#12345>x", "[<color=#12345>x]"},
      {"a < b", "[a < b]"},
      {"5 <b", "[5 <b]"},
      {"x</b></color>y", "[xy]"},
      {"<sprite>", "[<sprite>]"},
      {"<sprite name=\"\">", "[<sprite name=\"\">]"},
      {"1 < 2 <b>bold</b>", "[1 < 2 ][bold|b]"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(ParseRichText(c.text, WHITE)), c.expected) << c.text;
}

TEST(RichTextTest, TextOutsideTagsTakesTheBaseStyle) {
  // The last argument makes the base bold, so the tag changes no style and both letters join in
  // one run.
  auto runs = ParseRichText("a<b>b</b>", GREEN, true);
  ASSERT_EQ(runs.size(), 1u) << "bold inside a bold base changes nothing";
  EXPECT_TRUE(runs[0].bold);
  EXPECT_EQ(runs[0].color, GREEN);
}

TEST(RichTextTest, ColourNamesAndForms) {
  Color c;
  EXPECT_TRUE(ParseRichColor("orange", c));
  EXPECT_EQ(c, ORANGE);
  EXPECT_TRUE(ParseRichColor("#FFFFFF", c));
  EXPECT_EQ(c, WHITE);
  // Digits outside hexadecimal, an empty name and a lone # must be refused by the return value.
  EXPECT_FALSE(ParseRichColor("#GGGGGG", c));
  EXPECT_FALSE(ParseRichColor("", c));
  EXPECT_FALSE(ParseRichColor("#", c));
}

}  // namespace
}  // namespace engine
