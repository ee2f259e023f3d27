#include "engine/core/bounded_input.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

using engine::BoundedInput;

TEST(BoundedInput, RefusesNestingDeeperThanTheLimitOutsideStringsOnly) {
  struct Case {
    std::string text;
    int depth;
    const char* problem;  // empty: accepted
  };
  const Case cases[] = {
      {"[[[]]]", 3, ""},
      {"[[[[]]]]", 3, "nests deeper than 3 levels"},
      {R"({"a":{"b":[{}]}})", 4, ""},
      {R"({"a":{"b":[{}]}})", 3, "nests deeper than 3 levels"},
      {R"(["[[[[[[", "{{{{"])", 1, ""},
      {R"(["\"[[[[", "\\", []])", 2, ""},  // escaped quote and backslash keep the string going and ending right
      {R"(["\\"[[[]]]])", 2, "nests deeper than 2 levels"},
      {"]]]]][[[", 3, ""},  // unbalanced: the parser refuses it
      {std::string(300000, '['), 32, "nests deeper than 32 levels"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BoundedInput::JsonProblem(c.text, 1 << 20, c.depth), c.problem) << c.text.substr(0, 40);
  EXPECT_EQ(BoundedInput::JsonProblem(std::string(2049, ' '), 2048), "is larger than 2 KiB");
  EXPECT_EQ(BoundedInput::JsonProblem(std::string(2048, ' '), 2048), "");
}

TEST(BoundedInput, ReadsAFileUpToTheCapAndRefusesEndlessOrLargerOnesQuickly) {
  auto file = std::filesystem::temp_directory_path() / ("skyhook-bounded-" + std::to_string(::getpid()));
  std::string error;
  std::ofstream(file, std::ios::binary) << std::string(1000, 'a');
  auto text = BoundedInput::ReadFile(file.string(), 1000, error);
  ASSERT_TRUE(text) << error;
  EXPECT_EQ(text->size(), 1000u);
  EXPECT_FALSE(BoundedInput::ReadFile(file.string(), 999, error));
  EXPECT_EQ(error, file.string() + " is larger than 999 bytes");
  // A sparse file of 600 MB is refused after reading just past the cap.
  std::filesystem::resize_file(file, 600'000'000);
  EXPECT_FALSE(BoundedInput::ReadFile(file.string(), 1 << 20, error));
  EXPECT_EQ(error, file.string() + " is larger than 1 MiB");
  // No file at all: an endless device, and a FIFO, whose reader used to wait for a writer for ever.
  EXPECT_FALSE(BoundedInput::ReadFile("/dev/zero", 1 << 20, error));
  EXPECT_EQ(error, "/dev/zero is not a regular file");
  auto fifo = file.string() + "-fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(BoundedInput::ReadFile(fifo, 1 << 20, error));
  EXPECT_EQ(error, fifo + " is not a regular file");
  std::filesystem::remove(fifo);
  EXPECT_FALSE(BoundedInput::ReadFile((file.string() + "-missing"), 1 << 20, error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  EXPECT_FALSE(BoundedInput::ReadFile(std::filesystem::temp_directory_path().string(), 1 << 20, error));
  std::filesystem::remove(file);
}
