#pragma once
// Tests of the real scene fail on any warning or error the game logs that the test did not expect,
// including the errors the scene logs for a component hook, routine or tween that threw.
//
// In a fixture, one member line:      testing_support::LogGuard logs;
// (checked when the fixture goes, after TearDown; a plain TEST or helper can hold one the same way;
// a LogCapture made inside it keeps the lines it captures)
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

/// Catches every warning and error logged while it lives; fails the running test with the ones
/// that match no expectation.
class LogGuard {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  LogGuard() {
    for (const auto& fault : KnownFaults()) expected_.push_back(fault.first);
    // Information lines are dropped here; warnings must reach the guard.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Info) return;
      std::lock_guard lock(mutex_);  // the advert and save threads log too
      lines_.push_back({level, std::string(text)});
    });
  }
  ~LogGuard() {
    Verify();
    engine::Log::SetSink(std::move(previous_));
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  }
  LogGuard(const LogGuard&) = delete;
  LogGuard& operator=(const LogGuard&) = delete;

  /// A warning or error containing `text` may be logged, any number of times.
  void Expect(std::string text) { expected_.push_back(std::move(text)); }

  /// Every warning and error caught so far, expected or not.
  std::vector<Line> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::vector<Line> Unexpected() const {
    std::vector<Line> out;
    for (auto& line : Lines())
      if (!MatchesAny(line.text, expected_)) out.push_back(line);
    return out;
  }
  /// Fails the test with each unexpected line caught so far, then starts afresh.
  void Verify() {
    if (engine::Log::MinimumLevel() > engine::LogLevel::Warning)
      ADD_FAILURE() << "the log's minimum level was raised above warnings, which the guard then cannot see; "
                       "leave the level to the guard (it drops information lines itself)";
    for (const auto& line : Unexpected())
      ADD_FAILURE() << "unexpected " << (line.level == engine::LogLevel::Error ? "error" : "warning")
                    << " in the log: " << line.text;
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  std::vector<std::string> expected_;
  engine::Log::Sink previous_;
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
