/*
 * Checks the two text parsers that feed a run: command-line arguments into options, and an input
 * script into a list of frame commands. Both return a result that tests false when the input is
 * refused, and report the reason through the caller's error string. The accepting tests stop at a
 * false result before they read through it. The refusing tests are tables of input and exact
 * message, so rewording a message in a parser means changing its row here too.
 */
#include "app/options.h"

#include <gtest/gtest.h>

using app::ParseOptions;

TEST(Options, ReadsFlagsAndValues) {
  std::string error;
  // Both spellings of a value are covered: as the next argument (--frames 12) and joined by an
  // equals sign (--screenshot=shot.png).
  auto o = ParseOptions({"--headless", "--frames", "12", "--screenshot=shot.png", "--size", "800x600"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 12);
  EXPECT_EQ(o->screenshot, "shot.png");
  EXPECT_EQ(o->width, 800);
  EXPECT_EQ(o->height, 600);
  // The top of the accepted seed range, 0 to 2147483647, must come through unchanged.
  auto seeded = ParseOptions({"--seed", "2147483647"}, error);
  ASSERT_TRUE(seeded) << error;
  EXPECT_EQ(seeded->seed, 2147483647u);
}

TEST(Options, AnAutoplaySkillLetsTheBuiltInPlayerPlayAtItAndExpertIsTheDefault) {
  struct Case {
    std::vector<std::string> args;
    int skill;
  };
  // Skills are numbered novice 0, casual 1, expert 2. Naming a skill is enough to turn autoplay
  // on: the second and third rows never pass --autoplay, yet autoplay is expected in each.
  for (const auto& [args, skill] : {Case{{"--autoplay"}, 2}, Case{{"--autoplay-skill", "novice"}, 0},
                                    Case{{"--autoplay-skill=casual", "--attempts", "3"}, 1},
                                    Case{{"--autoplay", "--autoplay-skill", "expert"}, 2}}) {
    std::string error;
    auto o = ParseOptions(args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->autoplay);
    EXPECT_EQ(o->autoplaySkill, skill);
  }
}

TEST(Options, RefusesUnknownFlagsAndBadValues) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // The last row gives no --autoplay, but the skill implies it, so the clash with --input-script
  // is reported under that name. The twenty-digit frame count is too large for a 64-bit integer
  // and must be refused like any other bad value.
  for (const auto& [args, message] : {
           Case{{"--nope"}, "unknown option '--nope'"},
           Case{{"--frames"}, "--frames needs a value (N)"},
           Case{{"--frames", "0"}, "bad value '0' for --frames N (1 or more)"},
           Case{{"--frames", "12x"}, "bad value '12x' for --frames N (1 or more)"},
           Case{{"--size", "big"}, "bad value 'big' for --size WxH (each side from 64 to 8192)"},
           // Out of range: refused with the range, never wrapped or cut to fit.
           Case{{"--seed", "3000000000"}, "bad value '3000000000' for --seed N (0 to 2147483647)"},
           Case{{"--seed", "-1"}, "bad value '-1' for --seed N (0 to 2147483647)"},
           Case{{"--level", "11"}, "bad value '11' for --level N (1 to 10)"},
           Case{{"--attempts", "100001"}, "bad value '100001' for --attempts K (1 to 100000)"},
           Case{{"--frames", "99999999999999999999"}, "bad value '99999999999999999999' for --frames N (1 or more)"},
           Case{{"--headless=yes"}, "--headless takes no value"},
           Case{{"--autoplay-skill", "pro"}, "bad value 'pro' for --autoplay-skill novice|casual|expert"},
           Case{{"--autoplay-skill", "casual", "--input-script", "s.txt"},
                "choose one of --autoplay and --input-script"},
       }) {
    std::string error;
    EXPECT_FALSE(ParseOptions(args, error));
    EXPECT_EQ(error, message);
  }
}

TEST(Options, RefusesAFlagGivenTwiceAndAnImportWithAnExport) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // A repeat counts whichever way it is spelled, and even when the value is the same, as with
  // --frames=1 and --frames 1. The last row gives the import first, yet the message names the
  // export first: its order does not follow the arguments.
  for (const auto& [args, message] : {
           Case{{"--frames", "1", "--frames", "2"}, "--frames is given more than once"},
           Case{{"--frames=1", "--frames", "1"}, "--frames is given more than once"},
           Case{{"--headless", "--fps", "--headless"}, "--headless is given more than once"},
           Case{{"--data-dir", "a", "--data-dir=b"}, "--data-dir is given more than once"},
           Case{{"--import-save", "r.json", "--export-save"}, "choose one of --export-save and --import-save"},
       }) {
    std::string error;
    EXPECT_FALSE(ParseOptions(args, error)) << message;
    EXPECT_EQ(error, message);
  }
}

#include "app/input_script.h"

TEST(InputScript, ReadsCommandsInFrameOrder) {
  std::string error;
  auto script = app::ParseInputScript(
      "# jump then hold\n120 press\n150 release  # let go\n\n100 tap 960 540\n"
      "200 click PlayButton\n300 screenshot out/a.png\n",
      error);
  ASSERT_TRUE(script) << error;
  // Seven lines give five commands: the comment line and the blank one add none, and the size is
  // asserted before indexing.
  ASSERT_EQ(script->size(), 5u);
  // The tap is written after the press and release but its frame, 100, is the lowest, so it comes
  // first; the press at 120 moves to index 1.
  EXPECT_EQ((*script)[0].kind, app::ScriptCommand::Kind::Tap);
  EXPECT_FLOAT_EQ((*script)[0].x, 960);
  EXPECT_EQ((*script)[1].frame, 120);
  EXPECT_EQ((*script)[3].argument, "PlayButton");
  EXPECT_EQ((*script)[4].argument, "out/a.png");
}

TEST(InputScript, RefusesMalformedLinesWithTheirNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (auto [text, message] :
       {Case{"10 press\nten press", "line 2: the frame must be a whole number from 1"},
        Case{"0 press", "line 1: the frame must be a whole number from 1"},
        Case{"5", "line 1: missing command after the frame"},
        Case{"5 jump", "line 1: unknown command 'jump' (press, release, click, tap, screenshot, key)"},
        Case{"5 click", "line 1: click needs a name"},
        Case{"5 tap 10", "line 1: tap needs X Y within the 1920x1080 screen"},
        Case{"5 press now", "line 1: unexpected 'now'"}}) {
    std::string error;
    EXPECT_FALSE(app::ParseInputScript(text, error)) << text;
    EXPECT_EQ(error, message);
  }
}
