/*
 * Checks which texts app::ParseInputScript accepts, through two tables of cases run by the same
 * kind of loop. A case with an error text must give no script and exactly that message, while a
 * null one must give a script of one command. The first table tries the limits on a whole text,
 * the second the form of a single key line.
 */
#include "app/input_script.h"

#include <gtest/gtest.h>

#include <string>

// A wrong file handed as a script (a log, a recording, /dev/zero) is refused whole, before the run.
TEST(InputScriptLimits, AScriptLargerOrLongerThanAnyRunNeedsIsRefused) {
  struct Case {
    const char* what;
    std::string text;
    const char* error;  // null: read
  };
  // Each refused text breaks one cap only: the spaces form a single line, and the newlines are far
  // fewer bytes than 1 MiB. What follows the last newline counts as a line, so 100000 newlines are
  // too many, while 99999 and a command make exactly 100000.
  const Case cases[] = {
      {"over the size cap", std::string(app::MAX_INPUT_SCRIPT_BYTES + 1, ' '), "the script is larger than 1 MiB"},
      {"over the line cap", std::string(app::MAX_INPUT_SCRIPT_LINES, '\n'), "the script has more than 100000 lines"},
      {"just under the line cap", std::string(app::MAX_INPUT_SCRIPT_LINES - 1, '\n') + "5 press", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto script = app::ParseInputScript(c.text, error);
    if (c.error) {
      EXPECT_FALSE(script);
      EXPECT_EQ(error, c.error);
    } else {
      ASSERT_TRUE(script) << error;
      ASSERT_EQ(script->size(), 1u);
      EXPECT_EQ(script->front().line, app::MAX_INPUT_SCRIPT_LINES);
    }
  }
}

TEST(InputScriptKeys, KeyLinesNameAKeyAndDownOrUp) {
  struct Case {
    const char* line;
    const char* error;  // null: read
  };
  const Case cases[] = {
      {"5 key Space down", nullptr},
      {"5 key Enter up", nullptr},
      {"5 key Escape down", nullptr},
      {"5 key Back down", nullptr},
      {"5 key Space", "line 1: key needs a name and down or up"},
      {"5 key Space held", "line 1: key needs a name and down or up"},
      {"5 key Tab down", "line 1: unknown key 'Tab' (Space, Enter, Escape, Back)"},
      {"5 key Space down now", "line 1: unexpected 'now'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    auto script = app::ParseInputScript(c.line, error);
    if (c.error) {
      EXPECT_FALSE(script);
      EXPECT_EQ(error, c.error);
      continue;
    }
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->size(), 1u);
    // Only accepted lines get here, and each ends in its direction, so the ending gives the
    // expected kind.
    bool down = std::string(c.line).ends_with("down");
    EXPECT_EQ(script->front().kind, down ? app::ScriptCommand::Kind::KeyDown : app::ScriptCommand::Kind::KeyUp);
  }
}
