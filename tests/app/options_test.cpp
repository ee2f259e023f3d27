#include "app/options.h"

#include <gtest/gtest.h>

using app::ParseOptions;

TEST(Options, ReadsFlagsAndValues) {
  std::string error;
  auto o = ParseOptions({"--headless", "--frames", "12", "--screenshot=shot.png", "--size", "800x600"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 12);
  EXPECT_EQ(o->screenshot, "shot.png");
  EXPECT_EQ(o->width, 800);
  EXPECT_EQ(o->height, 600);
}

TEST(Options, RefusesUnknownFlagsAndBadValues) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  for (const auto& [args, message] : {
           Case{{"--nope"}, "unknown option '--nope'"},
           Case{{"--frames"}, "--frames needs a value (N)"},
           Case{{"--frames", "0"}, "bad value '0' for --frames N"},
           Case{{"--frames", "12x"}, "bad value '12x' for --frames N"},
           Case{{"--size", "big"}, "bad value 'big' for --size WxH"},
           Case{{"--headless=yes"}, "--headless takes no value"},
       }) {
    std::string error;
    EXPECT_FALSE(ParseOptions(args, error));
    EXPECT_EQ(error, message);
  }
}
