#pragma once
// Every test fails on any warning or error the game logs that the test did not expect, including the
// errors the scene logs for a component hook, routine or tween that threw: the shared test main
// records them and checks each test at its end.
//
// To say what a test expects, hold a guard: in a fixture, one member line
//   testing_support::LogGuard logs;
// (checked again when the fixture goes, after TearDown; a plain TEST or helper holds one the same
// way; a LogCapture made inside it keeps the lines it captures)
// A test that means to provoke one:   logs.Expect("There is no sprite with ID");
// A game run as a child process:      testing_support::ExpectCleanOutput(logFile);
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace testing_support {

/// Warnings and errors the game logs today through faults not yet mended, as {text of the line, the
/// fault}; every guard and output check lets them pass. Remove an entry once its fault is fixed.
inline const std::vector<std::pair<std::string, std::string>>& KnownFaults() {
  static const std::vector<std::pair<std::string, std::string>> faults = {};
  return faults;
}

/// True when the line contains one of the texts.
inline bool MatchesAny(const std::string& line, const std::vector<std::string>& texts) {
  for (const auto& text : texts)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

/// The warnings and errors logged during the running test, as the shared test main records them
/// through the log's sink, with the texts the test expects. At the end of each test the main fails it
/// with every line that matches no expectation and that no guard reported already.
class TestLog {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  static TestLog& Get() {
    static TestLog log;
    return log;
  }

  /// Makes the log write here (information lines are dropped).
  void Install() {
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) { Record(level, text); });
  }
  void Record(engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Info) return;
    std::lock_guard lock(_mutex);  // the advert and save threads log too
    _lines.push_back({{level, std::string(text)}, false});
  }

  /// Starts a test: no lines, and only the known faults expected.
  void Begin() {
    std::lock_guard lock(_mutex);
    _lines.clear();
    _expected.clear();
    for (const auto& fault : KnownFaults()) _expected.push_back(fault.first);
  }
  void Expect(std::string text) {
    std::lock_guard lock(_mutex);
    _expected.push_back(std::move(text));
  }
  std::size_t Size() const {
    std::lock_guard lock(_mutex);
    return _lines.size();
  }
  /// The lines from the `from`th on, expected or not.
  std::vector<Line> LinesFrom(std::size_t from) const {
    std::lock_guard lock(_mutex);
    std::vector<Line> out;
    for (std::size_t i = from; i < _lines.size(); ++i) out.push_back(_lines[i].line);
    return out;
  }
  /// The lines from the `from`th on that match no expectation.
  std::vector<Line> UnexpectedFrom(std::size_t from) const {
    std::lock_guard lock(_mutex);
    std::vector<Line> out;
    for (std::size_t i = from; i < _lines.size(); ++i)
      if (!MatchesAny(_lines[i].line.text, _expected)) out.push_back(_lines[i].line);
    return out;
  }
  /// Fails the running test with each unexpected line from the `from`th on not reported before.
  void Verify(std::size_t from) {
    std::vector<Line> unexpected;
    {
      std::lock_guard lock(_mutex);
      for (std::size_t i = from; i < _lines.size(); ++i) {
        if (_lines[i].reported) continue;
        _lines[i].reported = true;
        if (!MatchesAny(_lines[i].line.text, _expected)) unexpected.push_back(_lines[i].line);
      }
    }
    for (const auto& line : unexpected)
      ADD_FAILURE() << "unexpected " << (line.level == engine::LogLevel::Error ? "error" : "warning")
                    << " in the log: " << line.text;
  }

 private:
  struct Entry {
    Line line;
    bool reported;
  };
  mutable std::mutex _mutex;
  std::vector<Entry> _lines;
  std::vector<std::string> _expected;
};

/// A test's handle on the warnings and errors logged while it lives: what it expects, what was caught;
/// checked when it goes, and the test main checks the whole test again at its end.
class LogGuard {
 public:
  using Line = TestLog::Line;

  LogGuard() : _from(TestLog::Get().Size()) {
    // Information lines are dropped here; warnings must reach the test's log.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  }
  ~LogGuard() {
    Verify();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  }
  LogGuard(const LogGuard&) = delete;
  LogGuard& operator=(const LogGuard&) = delete;

  /// A warning or error containing `text` may be logged in this test, any number of times.
  void Expect(std::string text) { TestLog::Get().Expect(std::move(text)); }

  /// Every warning and error caught so far, expected or not.
  std::vector<Line> Lines() const { return TestLog::Get().LinesFrom(_from); }
  std::vector<Line> Unexpected() const { return TestLog::Get().UnexpectedFrom(_from); }
  /// Fails the test with each unexpected line caught so far, then starts afresh.
  void Verify() {
    if (engine::Log::MinimumLevel() > engine::LogLevel::Warning)
      ADD_FAILURE() << "the log's minimum level was raised above warnings, which the guard then cannot see; "
                       "leave the level to the guard (it drops information lines itself)";
    TestLog::Get().Verify(_from);
    _from = TestLog::Get().Size();
  }

 private:
  std::size_t _from;
};

/// The lines of a game's output that report an error or a warning (the log's "[error]" and "[warning]",
/// sanitizer reports, library complaints) and contain none of `expected` nor a known fault's text.
inline std::vector<std::string> UnexpectedProblemLines(const std::string& output,
                                                       std::vector<std::string> expected = {}) {
  for (const auto& fault : KnownFaults()) expected.push_back(fault.first);
  static const std::regex problem(R"(\b(error|warning)s?\b)", std::regex::icase);
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    if (std::regex_search(line, problem) && !MatchesAny(line, expected)) out.push_back(line);
    start = end + 1;
  }
  return out;
}

/// Fails the test with each unexpected problem line of the output file.
inline void ExpectCleanOutput(const std::filesystem::path& file, const std::vector<std::string>& expected = {}) {
  std::ifstream in(file);
  std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const auto& line : UnexpectedProblemLines(output, expected))
    ADD_FAILURE() << "unexpected problem in " << file.filename().string() << ": " << line;
}

}  // namespace testing_support
