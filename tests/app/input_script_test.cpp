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
