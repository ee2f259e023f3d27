// The save under faults a phone or a careless player brings: a mistyped store key, a second game on
// the same folder, a link planted at the temporary file's name, a folder that cannot be written, no
// data folder at all. Played through the real scene and the game's own executable.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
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
#include "support/menu_game.h"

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
    std::string command = environment + " " + SKYHOOK_BINARY + (dataDir ? " --data-dir " + folder.string() : "") + " " +
                          args + " >" + output.string() + " 2>&1";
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

/// The real scene on the test's folder as it is, driven through the interface.
struct Game : testing_support::MenuGame {
  Game() : MenuGame(false) {}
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

// A folder that cannot hold the save (here, during the game, a file comes to stand where the folder
// was) used to fail in silence. The game plays on, the player sees the notice while saves fail, and it
// goes once the folder is back and the store's own retry has written the progress.
TEST_F(SaveSafety, AFolderThatCannotBeWrittenShowsTheNoticeUntilASaveGoesThrough) {
  logs.Expect("Save not written");
  logs.Expect("Cannot write");  // the analytics file, which cannot be written either
  const fs::path away = root / "away";
  {
    Game g;
    EXPECT_FALSE(g.Shown("SaveNoticePanel"));
    fs::rename(folder, away);
    std::ofstream(folder) << "a file where the folder should be";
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
    fs::rename(away, folder);
    EXPECT_TRUE(g.FramesUntil([&] { return !g.Shown("SaveNoticePanel"); }, 20));
    EXPECT_FALSE(game::PlayerManager::Instance()->IsSaveFailing());
  }
  gameplay_test::ResetSingletons();
  EXPECT_EQ(Exported()["totalNumberOfGames"], 1);
}

// The support import says why it could not store a record, with exit code 2, instead of exit 1 and
// nothing said. (A folder at the backup's name keeps the write from keeping the backup.)
TEST_F(SaveSafety, AnImportThatCannotBeWrittenExitsTwoWithTheReason) {
  ASSERT_EQ(Run("--headless --frames 20 --free-run"), 0);
  const fs::path record = root / "record.json";
  std::ofstream(record) << Exported().dump();
  fs::remove(folder / "profile.store.bak");
  fs::create_directories(folder / "profile.store.bak" / "in the way");
  EXPECT_EQ(Run("--import-save " + record.string()), 2);
  EXPECT_NE(Output().find("could not be stored"), std::string::npos) << Output();
  EXPECT_NE(Output().find("cannot keep the backup " + (folder / "profile.store.bak").string() + ": Is a directory"),
            std::string::npos)
      << Output();
  testing_support::ExpectCleanOutput(output, {"Save not written"});
}

/// What stands at a name of the data folder, without opening it: a FIFO's reader would wait.
std::map<std::string, std::string> Entries(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  auto describe = [](const fs::path& p) -> std::string {
    auto status = fs::symlink_status(p);
    if (fs::is_symlink(status)) return "-> " + fs::read_symlink(p).string();
    if (fs::is_directory(status)) return "(folder)";
    if (fs::is_fifo(status)) return "(FIFO)";
    if (fs::is_regular_file(status))
      return fs::file_size(p) > (1u << 20) ? "(" + std::to_string(fs::file_size(p)) + " bytes)" : ReadText(p);
    return "(other)";
  };
  if (!fs::is_directory(fs::symlink_status(folder))) return {{".", describe(folder)}};
  for (auto& e : fs::directory_iterator(folder)) entries[e.path().filename().string()] = describe(e.path());
  return entries;
}

// What stands at the names of the data folder, or the folder itself, when it is not what the game
// wrote: a store it may not read (one run as root is enough) was set aside and the player started
// over; a FIFO held the game for ever, past a stop signal; /dev/zero ate the memory; a lock that could
// not be taken let a second game play on the folder. Now whatever the store cannot read, and a lock it
// cannot take, refuses the game and the import with exit 2 and the reason, leaving every file as it
// is; what only loses a file's use (a huge store, a FIFO for the analytics, a folder that cannot be
// synced) is said in one line, and the game plays.
TEST_F(SaveSafety, SpecialFilesInTheDataFolderAreRefusedOrSaidAndNeverHoldTheGame) {
  ASSERT_EQ(Run("--headless --frames 20 --free-run"), 0);
  ASSERT_EQ(Run("--headless --frames 20 --free-run"), 0);
  const fs::path record = root / "record.json";
  std::ofstream(record) << Exported().dump();
  const fs::path sound = root / "sound";
  fs::copy(folder, sound, fs::copy_options::recursive);
  const std::string store = (folder / "profile.store").string(), lock = (folder / "profile.store.lock").string();
  auto replaceBy = [](const fs::path& file, const std::function<void()>& make) {
    fs::remove(file);
    make();
  };
  auto fifo = [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); };

  struct Case {
    const char* what;
    std::function<void()> make;
    bool plainUser;  // root may read and write whatever the modes say
    int gameExit;    // 2: refused, and every file left as it is
    int exportExit;  // --export-save reads without the lock (-1: not tried)
    std::string says;
    int gamesAfter;  // a run that plays: the games its profile counts after one more
    std::string alsoSays = "";
  };
  const std::string refused = "; every file is left as it is";
  const std::string noLock = "cannot lock the data folder " + folder.string() + " (";
  const std::vector<Case> cases = {
      {"profile.store that may not be read", [&] { fs::permissions(store, fs::perms::none); }, true, 2, 2,
       "cannot open the save " + store + ": it cannot be opened (Permission denied)" + refused, 0},
      {"a folder at profile.store", [&] { replaceBy(store, [&] { fs::create_directory(store); }); }, false, 2, 2,
       "cannot open the save " + store + ": it is not a regular file but a folder" + refused, 0},
      {"a FIFO at profile.store", [&] { replaceBy(store, [&] { fifo(store); }); }, false, 2, 2,
       "cannot open the save " + store + ": it is not a regular file but a FIFO" + refused, 0},
      {"profile.store linked to /dev/zero", [&] { replaceBy(store, [&] { fs::create_symlink("/dev/zero", store); }); },
       false, 2, 2, "cannot open the save " + store + ": it is not a regular file but a device" + refused, 0},
      {"a FIFO at profile.store.bak behind a damaged profile.store",
       [&] {
         std::ofstream(store) << "SKYS\x02"
                              << "damaged";
         replaceBy(store + ".bak", [&] { fifo(store + ".bak"); });
       },
       false, 2, 2, "cannot open the save " + store + ".bak: it is not a regular file but a FIFO" + refused, 0},
      {"a folder at profile.store.lock", [&] { replaceBy(lock, [&] { fs::create_directory(lock); }); }, false, 2, 0,
       noLock + "cannot open " + lock + ": Is a directory)", 0},
      {"a link at profile.store.lock",
       [&] { replaceBy(lock, [&] { fs::create_symlink(root / "elsewhere.lock", lock); }); }, false, 2, 0,
       noLock + "cannot open " + lock + ": Too many levels of symbolic links)", 0},
      {"a FIFO at profile.store.lock", [&] { replaceBy(lock, [&] { fifo(lock); }); }, false, 2, 0,
       noLock + lock + " is not a regular file)", 0},
      {"profile.store.lock that may not be opened", [&] { fs::permissions(lock, fs::perms::none); }, true, 2, 0,
       noLock + "cannot open " + lock + ": Permission denied)", 0},
      {"a file where the data folder should be",
       [&] {
         fs::remove_all(folder);
         std::ofstream(folder) << "not a folder";
       },
       false, 2, 1, noLock + "cannot open " + lock + ": Not a directory)", 0},
      {"a profile.store of 2 GiB", [&] { fs::resize_file(store, std::uintmax_t(2) << 30); }, false, 0, -1,
       "[Store] " + store + " is unusable (it is larger than 16 MiB); kept aside as", 3,
       "[Store] Loaded the backup " + store + ".bak"},
      {"a FIFO at analytics.jsonl",
       [&] { replaceBy(folder / "analytics.jsonl", [&] { fifo(folder / "analytics.jsonl"); }); }, false, 0, -1,
       "Cannot write " + (folder / "analytics.jsonl").string() + ": it is not a regular file but a FIFO", 3},
      {"a data folder that cannot be synced",
       [&] { fs::permissions(folder, fs::perms::owner_write | fs::perms::owner_exec); }, true, 0, -1,
       "[Store] Saved, but cannot sync the folder of " + store + ": Permission denied", 3},
  };
  const bool asRoot = ::geteuid() == 0;
  const bool canDropRoot = asRoot && std::system("command -v setpriv >/dev/null 2>&1") == 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.plainUser && asRoot && !canDropRoot) {
      ADD_FAILURE() << "needs setpriv to run the game as a plain user";
      continue;
    }
    fs::remove_all(folder);
    fs::copy(sound, folder, fs::copy_options::recursive);
    c.make();
    // A hang is a failure, not a stuck test: the bound only tells "never" from "eventually".
    std::string as = "timeout -s KILL 120";
    if (c.plainUser && asRoot) {
      ASSERT_EQ(std::system(("chown -R 65534:65534 " + folder.string()).c_str()), 0);
      as += " setpriv --reuid=65534 --regid=65534 --clear-groups --";
    }
    const auto before = Entries(folder);
    EXPECT_EQ(Run("--headless --frames 20 --free-run", as), c.gameExit) << Output();
    EXPECT_NE(Output().find(c.says), std::string::npos) << Output();
    EXPECT_NE(Output().find(c.alsoSays), std::string::npos) << Output();
    testing_support::ExpectCleanOutput(output, {c.says, c.alsoSays.empty() ? c.says : c.alsoSays});
    if (c.gameExit == 0) {
      fs::permissions(folder, fs::perms::owner_all);
      EXPECT_EQ(Exported()["totalNumberOfGames"], c.gamesAfter);
      continue;
    }
    EXPECT_EQ(Entries(folder), before);
    EXPECT_EQ(Run("--import-save " + record.string(), as), 2) << Output();
    EXPECT_NE(Output().find(c.says), std::string::npos) << Output();
    EXPECT_EQ(Entries(folder), before);
    EXPECT_EQ(Run("--export-save", as), c.exportExit) << Output();
    if (c.exportExit == 2) {
      EXPECT_NE(Output().find(c.says), std::string::npos) << Output();
    }
    EXPECT_EQ(Entries(folder), before);
  }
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
