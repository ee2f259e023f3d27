/*
 * Logs events through the analytics writer, then reads its file back as text to check the lines,
 * the file's permissions and the cases where the file cannot be opened. The file tests each work
 * in a temporary folder of their own and read only after the writer was flushed or destroyed. Two
 * of them swap the log sink to collect warnings and put the old one back. The last two call the
 * static formatting functions directly, with no file involved.
 */
#include "engine/analytics/json_lines_analytics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Process id and test name keep parallel runs apart. Must be made inside a running test, since
// current_test_info() is null elsewhere. The folder itself is not created here: tests that need it
// to exist beforehand create it.
struct TempFolder {
  fs::path path;
  TempFolder() {
    path = fs::temp_directory_path() / ("skyhook-analytics-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The writer appends, so leftovers of an earlier run would add to the line counts.
    fs::remove_all(path);
  }
  ~TempFolder() { fs::remove_all(path); }
};

// A file that cannot be opened gives an empty list, so callers check the size before indexing.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(JsonLinesAnalyticsTest, WritesOneTypedJsonObjectPerEventInOrder) {
  TempFolder folder;
  {
    JsonLinesAnalytics analytics(folder.path / "data");
    analytics.LogEvent("game_played");
    analytics.LogEvent("level_completed", {{"level", std::int64_t{3}}});
    analytics.LogEvent("mixed", {{"z", std::string("abc")}, {"a", std::int64_t{-9000000000}}});
    analytics.Flush();
    EXPECT_EQ(analytics.file(), folder.path / "data" / "analytics.jsonl");
  }
  auto lines = Lines(folder.path / "data" / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  // Comparing from "name" onwards skips the time, which differs on every run.
  EXPECT_EQ(lines[0].substr(lines[0].find("\"name\"")), R"("name":"game_played","parameters":{}})");
  EXPECT_EQ(lines[1].substr(lines[1].find("\"name\"")),
            R"("name":"level_completed","parameters":{"level":{"type":"int64","value":3}}})");
  // Compared as text because nlohmann::json sorts object keys: parsing would hide that z was given
  // before a. The value -9000000000 does not fit in 32 bits.
  EXPECT_EQ(
      lines[2].substr(lines[2].find("\"name\"")),
      R"("name":"mixed","parameters":{"z":{"type":"string","value":"abc"},"a":{"type":"int64","value":-9000000000}}})");
  for (const auto& line : lines) {
    auto json = nlohmann::json::parse(line);
    EXPECT_TRUE(std::regex_match(json["time"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d)")))
        << json["time"];
  }
}

TEST(JsonLinesAnalyticsTest, DestroyingWritesEverythingAndALaterRunAppends) {
  TempFolder folder;
  for (int run = 0; run < 2; ++run) {
    // No Flush here: destroying the writer at the end of each pass has to write the events. Two
    // passes of 200 give 400 lines, and lines[399] is the second pass's i = 199.
    JsonLinesAnalytics analytics(folder.path);
    for (int i = 0; i < 200; ++i) analytics.LogEvent("event", {{"i", std::int64_t{i}}});
  }
  auto lines = Lines(folder.path / JsonLinesAnalytics::FILE_NAME);
  ASSERT_EQ(lines.size(), 400u);
  EXPECT_EQ(nlohmann::json::parse(lines[399])["parameters"]["i"]["value"], 199);
}

TEST(JsonLinesAnalyticsTest, AFolderThatCannotBeWrittenWarnsOnceAndLosesOnlyTheEvents) {
  TempFolder folder;
  fs::create_directories(folder.path);
  // A plain file in the folder's place makes opening fail even for root, whom permission bits
  // would not stop.
  std::ofstream(folder.path / "file") << "not a folder";
  std::vector<std::string> warnings;
  auto previousSink = Log::SetSink([&](LogLevel level, std::string_view message) {
    if (level == LogLevel::Warning) warnings.emplace_back(message);
  });
  {
    JsonLinesAnalytics analytics(folder.path / "file");
    analytics.LogEvent("one");
    analytics.Flush();
    // A second event and flush give the writer another chance to warn, yet one warning is expected
    // in all.
    analytics.LogEvent("two");
    analytics.Flush();
  }
  // Restored before the first ASSERT, which may return early: the sink refers to the local
  // warnings list and must not outlive it.
  Log::SetSink(std::move(previousSink));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("analytics.jsonl"), std::string::npos);
}

// The events are the player's: the file is made private, and a link planted at its name is refused
// rather than followed into a file the player did not mean to give us.
TEST(JsonLinesAnalyticsTest, TheFileIsPrivateAndNeverWrittenThroughAPlantedLink) {
  TempFolder folder;
  fs::create_directories(folder.path);
  {
    JsonLinesAnalytics analytics(folder.path);
    analytics.LogEvent("one");
    analytics.Flush();
  }
  struct stat st {};
  ASSERT_EQ(::stat((folder.path / JsonLinesAnalytics::FILE_NAME).c_str(), &st), 0);
  // The mask drops the file type bits, leaving read and write for the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // create_symlink fails if the name is already taken.
  fs::remove(folder.path / JsonLinesAnalytics::FILE_NAME);
  const auto precious = folder.path / "precious.txt";
  std::ofstream(precious) << "keep me";
  fs::create_symlink(precious, folder.path / JsonLinesAnalytics::FILE_NAME);
  std::vector<std::string> warnings;
  auto previousSink = Log::SetSink([&](LogLevel level, std::string_view message) {
    if (level == LogLevel::Warning) warnings.emplace_back(message);
  });
  {
    JsonLinesAnalytics analytics(folder.path);
    analytics.LogEvent("two");
    analytics.Flush();
  }
  Log::SetSink(std::move(previousSink));
  EXPECT_EQ(Lines(precious), std::vector<std::string>{"keep me"});
  // The link must still be there: replacing it with a new file would also have left the target
  // unchanged.
  EXPECT_TRUE(fs::is_symlink(folder.path / JsonLinesAnalytics::FILE_NAME));
  EXPECT_EQ(warnings.size(), 1u);
}

TEST(JsonLinesAnalyticsTest, TextThatIsNotUtf8IsReplacedNotThrown) {
  // The bytes 0xff and 0xfe never occur in UTF-8; one is put in the event name, the other in a
  // text value.
  std::string line = JsonLinesAnalytics::FormatLine({}, "bad\xff", {{"p", std::string("\xfe")}});
  EXPECT_NO_THROW(nlohmann::json::parse(line));
}

TEST(JsonLinesAnalyticsTest, TimeIsLocalWithMillisecondsAndOffset) {
  const char* saved = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer from getenv. Afterwards the pointer only
  // tells an unset TZ from an empty one.
  std::string savedValue = saved ? saved : "";
  // POSIX zone texts count hours west of UTC, so CET-1 is +01:00. EST5 takes 00:00:01 back five
  // hours, into the previous day and year, and IST-5:30 covers an offset with minutes.
  struct Case {
    const char* zone;
    const char* expected;
  } cases[] = {
      {"UTC0", "1970-01-01T00:00:01.234+00:00"},
      {"CET-1", "1970-01-01T01:00:01.234+01:00"},
      {"EST5", "1969-12-31T19:00:01.234-05:00"},
      {"IST-5:30", "1970-01-01T05:30:01.234+05:30"},
  };
  auto moment = std::chrono::system_clock::time_point(std::chrono::milliseconds(1234));
  for (const auto& c : cases) {
    setenv("TZ", c.zone, 1);
    // Makes the C library take up the changed TZ; localtime_r need not do so by itself.
    tzset();
    EXPECT_EQ(JsonLinesAnalytics::FormatLocalTime(moment), c.expected) << c.zone;
  }
  if (saved)
    setenv("TZ", savedValue.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace engine
