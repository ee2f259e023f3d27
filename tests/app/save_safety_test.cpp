// The save under faults a phone or a careless player brings: a mistyped store key, a second game on
// the same folder, a link planted at the temporary file's name, a folder that cannot be written, no
// data folder at all. Played through the real scene and the game's own executable.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/game_setup.h"
#include "engine/host/test_host.h"
#include "engine/store/data_folder.h"
#include "engine/store/folder_lock.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_texts.h"
#include "game/gameplay/world_fixture.h"
#include "game/profile/player_manager.h"
#include "support/log_guard.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SaveSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("skyhook-save-safety-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    folder = root / "data";
    output = root / "output.txt";
    engine::DataFolder::Set(folder.string());
    gameplay_test::ResetSingletons();
  }
  void TearDown() override {
    gameplay_test::ResetSingletons();
    engine::DataFolder::Set("");
    fs::remove_all(root);
  }

  /// Runs the game's executable on the test's data folder (unless `dataDir` is false) and returns its
  /// exit code; its output goes to `output`.
  int Run(const std::string& args, const std::string& environment = "", bool dataDir = true) {
    std::string command = environment + " " + SKYHOOK_BINARY + (dataDir ? " --data-dir " + folder.string() : "") +
                          " " + args + " >" + output.string() + " 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() const { return ReadText(output); }
  /// The save record the folder holds, read the way support reads it.
  nlohmann::json Exported() {
    if (Run("--export-save") != 0) return {};
    return nlohmann::json::parse(Output(), nullptr, false);
  }
  /// The store's files of the data folder with their bytes (links by their targets).
  std::map<std::string, std::string> StoreFiles() {
    std::map<std::string, std::string> files;
    for (auto& e : fs::directory_iterator(folder)) {
      std::string name = e.path().filename().string();
      if (name.rfind("profile.store", 0) != 0 || name == "profile.store.lock") continue;
      files[name] = e.is_symlink() ? "-> " + fs::read_symlink(e.path()).string() : ReadText(e.path());
    }
    return files;
  }

  fs::path root;
  fs::path folder;
  fs::path output;
  testing_support::LogGuard logs;
};

/// The real scene on the test's folder, driven through the interface.
struct Game {
  engine::TestHost host;
  std::unique_ptr<app::GameSetup> setup;

  Game() {
    host.scene.screen = {1920, 1080};
    app::Options options;
    options.seed = 7;
    std::string error;
    setup = app::SetUpGame(host.scene, options, error);
    if (!setup) throw std::runtime_error(error);
    host.Steps(10);
  }
  engine::UiSystem& Ui() { return host.scene.Service<engine::UiSystem>(); }
  bool Shown(const std::string& name) { return Ui().FindShown(name) != nullptr; }
  bool FramesUntil(const std::function<bool()>& done, double realSeconds = 10) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      host.Steps(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void Click(const std::string& name) {
    FramesUntil([&] { return Shown(name); });
    ASSERT_TRUE(Ui().Click(name)) << name << " did not take the click";
    host.Steps(30);
  }
  /// From the start screen into a free run, which counts (and saves) one game.
  void StartFreeRun() {
    Click("StartButton");
    Click("FreeRunButton");
    game::PlayerManager::Instance()->FlushStore();
  }
  game::Player& Player() { return game::PlayerManager::Instance()->Player(); }
};

// One run with a mistyped key used to rename the good store and its backup aside, and the next run
// started a new player. Now the game and both support commands refuse with exit code 2 and the
// files stay byte for byte; the right key then finds the progress.
TEST_F(SaveSafety, AMistypedStoreKeyIsRefusedWithExitTwoAndLeavesEveryFileAsItWas) {
  ASSERT_EQ(Run("--headless --frames 20 --free-run"), 0);
  ASSERT_EQ(Run("--headless --frames 20 --free-run"), 0);
  testing_support::ExpectCleanOutput(output);
  const auto before = StoreFiles();
  ASSERT_EQ(before.count("profile.store"), 1u);
  ASSERT_EQ(before.count("profile.store.bak"), 1u);
  const fs::path record = root / "record.json";
  std::ofstream(record) << Exported().dump();

  for (const char* environment : {"SKYHOOK_STORE_PASSWORD=mistyped-passwd1", "SKYHOOK_STORE_SALT=mistyped-salt001"}) {
    for (const std::string& args : std::vector<std::string>{"--headless --frames 20 --free-run", "--export-save",
                                   "--import-save " + record.string()}) {
      SCOPED_TRACE(std::string(environment) + " " + args);
      EXPECT_EQ(Run(args, environment), 2);
      EXPECT_NE(Output().find("another key"), std::string::npos) << Output();
      EXPECT_NE(Output().find("every file is left as it is"), std::string::npos) << Output();
      testing_support::ExpectCleanOutput(output);
      EXPECT_EQ(StoreFiles(), before);
    }
  }
  EXPECT_EQ(Exported()["totalNumberOfGames"], 2);
}

// Two games on one folder wrote over each other's progress. The second is refused while the first
// runs; support may read beside it but not import; a killed game frees the folder for the next.
TEST_F(SaveSafety, ASecondGameOnTheFolderIsRefusedAndTheFirstKeepsItsProgress) {
  {
    Game first;
    first.StartFreeRun();
    ASSERT_EQ(first.Player().TotalNumberOfGames(), 1);
    const auto before = StoreFiles();

    EXPECT_EQ(Run("--headless --frames 20 --free-run"), 2);
    EXPECT_NE(Output().find("another game is running"), std::string::npos) << Output();
    testing_support::ExpectCleanOutput(output);
    const fs::path record = root / "record.json";
    std::ofstream(record) << Exported().dump();
    EXPECT_EQ(Run("--import-save " + record.string()), 2);
    EXPECT_NE(Output().find("another game is running"), std::string::npos) << Output();
    EXPECT_EQ(StoreFiles(), before);

    // The first game plays on and saves as before.
    game::PlayerManager::Instance()->SetCurrentTargetDistance(150);
    game::PlayerManager::Instance()->FlushStore();
    EXPECT_EQ(Exported()["currentTargetDistance"], 150);
    EXPECT_EQ(Exported()["totalNumberOfGames"], 1);
  }
  gameplay_test::ResetSingletons();

  // A game killed in the middle of its run holds the folder no longer.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string dir = folder.string();
    ::execl(SKYHOOK_BINARY, SKYHOOK_BINARY, "--headless", "--frames", "1000000", "--free-run", "--data-dir",
            dir.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Its free run has begun once its count of games is saved; it holds the folder from its start.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Exported()["totalNumberOfGames"] != 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  engine::FileLock::Result result = engine::FileLock::Result::Held;
  std::string error;
  engine::FileLock::TryAcquire((folder / "profile.store.lock").string(), result, error);
  EXPECT_EQ(result, engine::FileLock::Result::Busy) << "the game never took the folder";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(Run("--headless --frames 20 --free-run"), 0);
  testing_support::ExpectCleanOutput(output);
  EXPECT_EQ(Exported()["currentTargetDistance"], 150);
  EXPECT_EQ(Exported()["totalNumberOfGames"], 3);
}

// A link planted at the old fixed temporary name had its target truncated and filled with store
// bytes; now every save makes a temporary of its own, and the link and its target stay as they were.
TEST_F(SaveSafety, ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
  fs::create_directories(folder);
  const fs::path precious = root / "precious.txt";
  std::ofstream(precious) << "the player's own file";
  fs::create_symlink(precious, folder / "profile.store.tmp");
  fs::create_symlink(precious, folder / "profile.store.bak.tmp");
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(Run("--headless --frames 20 --free-run"), 0);
    testing_support::ExpectCleanOutput(output);
  }
  EXPECT_EQ(ReadText(precious), "the player's own file");
  EXPECT_TRUE(fs::is_symlink(folder / "profile.store.tmp"));
  EXPECT_TRUE(fs::is_symlink(folder / "profile.store.bak.tmp"));
  EXPECT_FALSE(fs::is_symlink(folder / "profile.store.bak"));
  EXPECT_EQ(Exported()["totalNumberOfGames"], 2);
}

// A folder that cannot hold the save (here a file stands where the folder should be) used to fail
// in silence. The game plays on, the player sees the notice while saves fail, and it goes once the
// folder is back and the store's own retry has written the progress.
TEST_F(SaveSafety, AFolderThatCannotBeWrittenShowsTheNoticeUntilASaveGoesThrough) {
  std::ofstream(folder) << "a file where the folder should be";
  logs.Expect("Playing without the folder's lock");
  logs.Expect("Save not written");
  logs.Expect("Cannot write");  // the analytics file, which cannot be written either
  {
    Game g;
    EXPECT_FALSE(g.Shown("SaveNoticePanel"));
    g.StartFreeRun();
    EXPECT_TRUE(game::PlayerManager::Instance()->IsSaveFailing());
    g.host.Steps(2);
    engine::GameObject* notice = g.Ui().FindShown("SaveNoticePanel");
    ASSERT_NE(notice, nullptr);
    auto* label = notice->GetComponent<engine::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Progress can't be saved right now");
    // Play goes on with what the game holds.
    EXPECT_EQ(g.Player().TotalNumberOfGames(), 1);
    EXPECT_FALSE(g.Shown("StartScreen"));

    fs::remove(folder);
    fs::create_directories(folder);
    EXPECT_TRUE(g.FramesUntil([&] { return !g.Shown("SaveNoticePanel"); }, 20));
    EXPECT_FALSE(game::PlayerManager::Instance()->IsSaveFailing());
  }
  gameplay_test::ResetSingletons();
  EXPECT_EQ(Exported()["totalNumberOfGames"], 1);
}

// The support import says why it could not store a record, with exit code 2, instead of exit 1 and
// nothing said.
TEST_F(SaveSafety, AnImportThatCannotBeWrittenExitsTwoWithTheReason) {
  ASSERT_EQ(Run("--headless --frames 20 --free-run"), 0);
  const fs::path record = root / "record.json";
  std::ofstream(record) << Exported().dump();
  fs::remove_all(folder);
  std::ofstream(folder) << "a file where the folder should be";
  EXPECT_EQ(Run("--import-save " + record.string()), 2);
  EXPECT_NE(Output().find("could not be stored"), std::string::npos) << Output();
  EXPECT_NE(Output().find("Not a directory"), std::string::npos) << Output();
  testing_support::ExpectCleanOutput(output, {"Save not written", "Playing without the folder's lock"});
}

// Without --data-dir, SKYHOOK_DATA_DIR or a home folder the save used to land in the folder the game
// was started from. Now the game and both support commands refuse, exit 2, and leave that folder empty.
TEST_F(SaveSafety, WithoutAnyDataFolderTheGameRefusesAndWritesNothingWhereItWasStarted) {
  const fs::path here = root / "started-here";
  fs::create_directories(here);
  const fs::path record = root / "record.json";
  std::ofstream(record) << "{}";
  for (const std::string& args : std::vector<std::string>{"--headless --frames 20 --free-run", "--export-save",
                                 "--import-save " + record.string()}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(Run(args, "cd " + here.string() + " && env -u HOME -u XDG_DATA_HOME -u SKYHOOK_DATA_DIR", false), 2);
    EXPECT_NE(Output().find("--data-dir"), std::string::npos) << Output();
    testing_support::ExpectCleanOutput(output);
    EXPECT_TRUE(fs::is_empty(here));
  }
}

}  // namespace
