// The game's executable as a person or a script drives it: stop requests end a run with a save, and
// every command line that cannot do what it says is refused with a reason and exit code 2.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/log_guard.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A player past the tutorial who last played long ago; a run that saves moves "quitDate" to now.
const char* OLD_QUIT_DATE = "2024-01-02T03:04:05+00:00";
const std::string PROFILE =
    R"({"lives":10,"gemsAmount":50,"artifactsAmount":400,"levelsDictionary":{"1":2,"2":1,"3":0,"4":0,"5":0,)"
    R"("6":0,"7":0,"8":0,"9":0,"10":0},"distanceRecord":120,"totalNumberOfGames":3,"currentTutorialStep":3,)"
    R"("currentTargetDistance":150,"isAdShownForFirstTime":false,"nextLifeRegenerationDate":"0001-01-01T00:00:00",)"
    R"("quitDate":")" +
    std::string(OLD_QUIT_DATE) +
    R"(","skills":{"RopeLength":{"Item1":1,"Item2":true},)"
    R"("FirstJumpForce":{"Item1":0,"Item2":true},"ReinforcedCrackedPlatforms":{"Item1":0,"Item2":true},)"
    R"("Cape":{"Item1":0,"Item2":true},"LivesRegenerationTime":{"Item1":0,"Item2":true},)"
    R"("LivesLimit":{"Item1":0,"Item2":true}},"doubleArtifactsIncomeEndDate":"0001-01-01T00:00:00"})";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

int LineCount(const fs::path& path) {
  std::ifstream in(path);
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() / ("skyhook-cli-" + std::to_string(::getpid()) + "-" + test->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    data = folder / "data";
  }
  void TearDown() override {
    if (child > 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
    fs::remove_all(folder);
  }

  /// Runs the game to its end with these arguments (a shell's words) on the test's data folder;
  /// its output goes to `output`. Returns the exit code.
  int Run(const std::string& args) {
    std::string command =
        std::string(SKYHOOK_BINARY) + " --data-dir " + data.string() + " " + args + " >" + output.string() + " 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  /// Stores PROFILE (or `record`) in the data folder through the game's own import.
  void Import(const std::string& record = PROFILE) {
    Write(folder / "record.json", record);
    ASSERT_EQ(Run("--import-save " + (folder / "record.json").string()), 0) << ReadText(output);
    testing_support::ExpectCleanOutput(output);
  }

  /// The stored save record, as --export-save prints it.
  std::string Exported() {
    EXPECT_EQ(Run("--export-save"), 0) << ReadText(output);
    return ReadText(output);
  }

  /// Starts `argv` without waiting; its output goes to `output`.
  void Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const auto& e : environment) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    ASSERT_EQ(posix_spawnp(&child, args[0], &actions, nullptr, args.data(), env.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
  }

  /// This process's environment without `drop`, with `add`.
  static std::vector<std::string> Environment(const std::string& drop, const std::vector<std::string>& add) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, (drop + "=").c_str(), drop.size() + 1) != 0) env.emplace_back(*e);
    env.insert(env.end(), add.begin(), add.end());
    return env;
  }

  /// Waits up to `limit` for the child to end; its wait status, or nothing while it still runs.
  std::optional<int> WaitForChild(std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    do {
      int status = 0;
      if (::waitpid(child, &status, WNOHANG) == child) {
        child = -1;
        return status;
      }
      std::this_thread::sleep_for(5ms);
    } while (std::chrono::steady_clock::now() < until);
    return std::nullopt;
  }

  /// Waits until the game has played `frames` frames, as its trace shows.
  bool WaitForFrames(const fs::path& trace, int frames, std::chrono::seconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      if (fs::exists(trace) && LineCount(trace) >= frames) return true;
      int status = 0;
      if (::waitpid(child, &status, WNOHANG) == child) {
        child = -1;
        return false;
      }
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  /// Sends `signal` to the running game and expects it to have saved and gone with the exit code
  /// 128 + `signal`. An ignored signal never ends the run: 10 s tells it from a slow stop on a loaded
  /// machine (how long a stop takes is a benchmark figure, stop_signal_to_exit_ms). The game is the child, or else
  /// process `game`, whose exit code is written to `exitCodeFile` and whose output goes to `gameOutput`.
  void ExpectStopsAndSaves(int signal, pid_t game = -1, const fs::path& exitCodeFile = {},
                           const fs::path& gameOutput = {}) {
    // Well after the start, so a save made then is not taken for the one the stop makes.
    std::this_thread::sleep_for(300ms);
    auto sent = std::chrono::system_clock::now();
    if (game <= 0) {
      ASSERT_GT(child, 0);  // never kill(-1, ...)
      ASSERT_EQ(::kill(child, signal), 0);
      auto status = WaitForChild(STOP_BOUND);
      ASSERT_TRUE(status) << strsignal(signal) << " did not stop the run within 10 s";
      EXPECT_TRUE(WIFEXITED(*status)) << strsignal(signal) << " killed the game instead of stopping it";
      EXPECT_EQ(WIFEXITED(*status) ? WEXITSTATUS(*status) : -1, 128 + signal);
      testing_support::ExpectCleanOutput(output);
    } else {
      ASSERT_EQ(::kill(game, signal), 0);
      auto until = std::chrono::steady_clock::now() + STOP_BOUND;
      while (::kill(game, 0) == 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
      ASSERT_NE(::kill(game, 0), 0) << strsignal(signal) << " did not stop the run within 10 s";
      ASSERT_TRUE(WaitForChild(30000ms)) << ReadText(output);
      int code = -1;
      std::ifstream(exitCodeFile) >> code;
      EXPECT_EQ(code, 128 + signal);
      testing_support::ExpectCleanOutput(gameOutput);
    }
    std::string record = Exported();
    auto quit = QuitDate(record);
    ASSERT_TRUE(quit) << record;
    EXPECT_GE(*quit, sent - 10ms) << "the stop was not saved: " << record;
    EXPECT_NE(record.find(R"("currentTargetDistance":150)"), std::string::npos) << record;
  }

  /// The "quitDate" of a record ("2026-12-24T00:05:31.5596316+00:00"), the moment of its last save.
  static std::optional<std::chrono::system_clock::time_point> QuitDate(const std::string& record) {
    auto at = record.find(R"("quitDate":")");
    if (at == std::string::npos) return std::nullopt;
    std::tm tm{};
    int consumed = 0;
    const char* text = record.c_str() + at + 12;
    if (std::sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min,
                    &tm.tm_sec, &consumed) != 6)
      return std::nullopt;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    auto moment = std::chrono::system_clock::from_time_t(timegm(&tm));
    text += consumed;
    if (*text == '.') {
      double fraction = std::strtod(text, const_cast<char**>(&text));
      moment +=
          std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(fraction));
    }
    int hours = 0, minutes = 0;
    if ((*text == '+' || *text == '-') && std::sscanf(text + 1, "%2d:%2d", &hours, &minutes) == 2)
      moment -= (*text == '+' ? 1 : -1) * (std::chrono::hours(hours) + std::chrono::minutes(minutes));
    return moment;
  }

  static constexpr std::chrono::milliseconds STOP_BOUND{10000};

  testing_support::LogGuard logs;
  fs::path folder, data;
  fs::path output = fs::temp_directory_path() / ("skyhook-cli-output-" + std::to_string(::getpid()) + ".txt");
  pid_t child = -1;
};

TEST_F(CommandLine, AStopSignalEndsAHeadlessRunAndSavesFirst) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    fs::remove_all(data);
    Import();
    fs::path trace = folder / "trace.jsonl";
    fs::remove(trace);
    // The title screen: nothing in it saves by itself, so only the stop can move the quit date.
    Start({SKYHOOK_BINARY, "--headless", "--frames", "10000000", "--size", "320x180", "--data-dir", data.string(),
           "--trace", trace.string()},
          Environment("", {}));
    ASSERT_TRUE(WaitForFrames(trace, 30, 60s)) << ReadText(output);
    ExpectStopsAndSaves(signal);
  }
}

TEST_F(CommandLine, AStopSignalEndsAWindowedRunAndSavesFirst) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  Import();
  fs::path trace = folder / "trace.jsonl", pidFile = folder / "game.pid", shot = folder / "stop.png",
           exitCode = folder / "game.rc", gameOutput = folder / "game.txt";
  // The game's own pid and exit code, apart from xvfb-run's (which has its own troubles cleaning up).
  Start({"xvfb-run", "-a", "-s", "-screen 0 640x360x24", "sh", "-c",
         std::string(SKYHOOK_BINARY) + " --size 320x180 --data-dir " + data.string() + " --trace " + trace.string() +
             " --screenshot " + shot.string() + " >" + gameOutput.string() + " 2>&1 & echo $! >" + pidFile.string() +
             "; wait $!; echo $? >" + exitCode.string()},
        Environment("SDL_VIDEODRIVER", {"ASAN_OPTIONS=detect_leaks=0"}));
  ASSERT_TRUE(WaitForFrames(trace, 30, 60s)) << ReadText(output) << ReadText(gameOutput);
  pid_t game = 0;
  std::ifstream(pidFile) >> game;
  ASSERT_GT(game, 0);
  ExpectStopsAndSaves(SIGTERM, game, exitCode, gameOutput);
  // The frame it stopped at was drawn and kept.
  EXPECT_TRUE(fs::exists(shot));
}

TEST_F(CommandLine, WhatCannotBeDoneIsRefusedBeforeTheRunWithExitTwo) {
  Import();
  fs::path trace = folder / "trace.jsonl";
  std::string other = PROFILE;
  other.replace(other.find(R"("lives":10)"), 10, R"("lives":3)");
  Write(folder / "other.json", other);
  Write(folder / "unwritable-shot.txt",
        "5 press\n10 screenshot " + (folder / "no-such-folder" / "a.png").string() + "\n");
  struct Case {
    std::string args;
    std::string message;
  };
  for (const auto& [args, message] : {
           Case{"--import-save " + (folder / "other.json").string() + " --export-save",
                "choose one of --export-save and --import-save"},
           Case{"--headless --frames 5 --frames 6", "--frames is given more than once"},
           Case{"--headless --level 2 --level=3", "--level is given more than once"},
           Case{"--headless --frames 5 --screenshot " + (folder / "no-such-folder" / "x.png").string(),
                "cannot write the screenshot to " + (folder / "no-such-folder" / "x.png").string()},
           Case{"--headless --frames 5 --screenshot " + folder.string(),
                "cannot write the screenshot to " + folder.string()},
           Case{"--headless --frames 20 --input-script " + (folder / "unwritable-shot.txt").string(),
                "line 2: cannot write the screenshot to"},
           Case{"--headless --frames 5 --seed 3000000000", "bad value '3000000000' for --seed N (0 to 2147483647)"},
       }) {
    SCOPED_TRACE(args);
    fs::remove(trace);
    EXPECT_EQ(Run(args + " --trace " + trace.string()), 2);
    EXPECT_NE(ReadText(output).find(message), std::string::npos) << ReadText(output);
    EXPECT_FALSE(fs::exists(trace)) << "the run started";
    testing_support::ExpectCleanOutput(output, {message});
  }
  // The import of the first case was not carried out either.
  EXPECT_NE(Exported().find(R"("lives":10,)"), std::string::npos);
}

// A trace on a full disk used to write nothing and exit 0; it fails the run as a screenshot does,
// whether the loss shows during the run (a long one) or only when the last lines are written out.
TEST_F(CommandLine, AScreenshotOrTraceThatFailsDuringTheRunEndsItWithExitTwo) {
  Write(folder / "shot.txt", "5 screenshot /dev/full\n");
  struct Case {
    std::string args;
    std::string message;
  };
  const std::string trace = "Cannot write the trace to /dev/full: No space left on device";
  for (const auto& [args, message] : {
           Case{"--headless --frames 3 --screenshot /dev/full", "Cannot write screenshot /dev/full"},
           Case{"--headless --frames 40 --input-script " + (folder / "shot.txt").string(),
                "Cannot write screenshot /dev/full"},
           Case{"--headless --frames 3 --trace /dev/full", trace},
           Case{"--headless --frames 3000 --free-run --trace /dev/full", trace},
       }) {
    SCOPED_TRACE(args);
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(ReadText(output).find(message), std::string::npos) << ReadText(output);
    testing_support::ExpectCleanOutput(output, {message});
  }
}

TEST_F(CommandLine, ARefusedImportExitsTwoAndChangesNothing) {
  Import();
  std::string before = Exported();
  struct Case {
    std::string record;
    std::string message;
  };
  for (const auto& [record, message] : {
           Case{"not json at all", "is not a save record"},
           Case{R"({"lives":-5})", "is not a sound save record"},
       }) {
    SCOPED_TRACE(record);
    Write(folder / "bad.json", record);
    EXPECT_EQ(Run("--import-save " + (folder / "bad.json").string()), 2);
    EXPECT_NE(ReadText(output).find(message), std::string::npos) << ReadText(output);
    EXPECT_EQ(Exported(), before);
  }
}

// A FIFO given as a file to read, or as the trace with no one reading it, held the start for ever (a
// stop signal too); it is refused at once. A trace some reader takes (a pipe to a tool watching the
// run), or a character device, is a way to follow a run and stays allowed.
TEST_F(CommandLine, AFifoInPlaceOfAFileIsRefusedAtOnceAndATraceWithAReaderIsKept) {
  Import();
  const std::string fifo = (folder / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  for (const auto& [args, message] : {
           Case{{"--import-save", fifo}, fifo + " is not a regular file; nothing changed"},
           Case{{"--headless", "--frames", "3", "--input-script", fifo},
                "cannot read the input script " + fifo + ": " + fifo + " is not a regular file"},
           Case{{"--headless", "--frames", "3", "--trace", fifo}, "the trace to " + fifo + ": a FIFO with no reader"},
       }) {
    SCOPED_TRACE(args.back() == fifo ? args[args.size() - 2] : args.back());
    std::vector<std::string> argv{SKYHOOK_BINARY, "--data-dir", data.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    Start(argv, Environment("", {}));
    auto status = WaitForChild(STOP_BOUND);
    ASSERT_TRUE(status) << "still waiting on the FIFO after 10 s";
    EXPECT_EQ(WIFEXITED(*status) ? WEXITSTATUS(*status) : -1, 2);
    EXPECT_NE(ReadText(output).find("skyhook: "), std::string::npos) << ReadText(output);
    EXPECT_NE(ReadText(output).find(message), std::string::npos) << ReadText(output);
    testing_support::ExpectCleanOutput(output, {message});
  }
  EXPECT_NE(Exported().find(R"("lives":10,)"), std::string::npos) << "the import changed the record";

  // With its reader the FIFO takes the whole trace; /dev/null takes it too.
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(Run("--headless --frames 3 --trace " + fifo), 0) << ReadText(output);
  std::string read;
  char buffer[4096];
  for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) read.append(buffer, std::size_t(n));
  ::close(reader);
  EXPECT_NE(read.find(R"({"frame":3,)"), std::string::npos) << read;
  EXPECT_EQ(Run("--headless --frames 3 --trace /dev/null"), 0) << ReadText(output);
  testing_support::ExpectCleanOutput(output);
}

}  // namespace
