#include "engine/store/secure_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "engine/store/atomic_file.h"
#include "support/log_capture.h"

namespace fs = std::filesystem;
using engine::SecureStore;

namespace {

constexpr const char* PASSWORD = "test-password-16";
constexpr const char* SALT = "test-salt-000016";

/// While it lives, every file of this process stops growing at 16 bytes, as on a full disk
/// (writes fail with EFBIG instead of ENOSPC).
struct FullDisk {
  FullDisk() {
    ::getrlimit(RLIMIT_FSIZE, &before);
    previous = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, previous);
  }
  rlimit before{};
  sighandler_t previous;
};

struct SecureStoreTest : ::testing::Test {
  void SetUp() override {
    folder = fs::temp_directory_path() / ("skyhook-store-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = (folder / "profile.store").string();
  }
  void TearDown() override {
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove_all(folder);
  }
  std::vector<std::uint8_t> Bytes(const std::string& file) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(engine::ReadWholeFile(file, bytes, error)) << error;
    return bytes;
  }
  void Write(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(file, bytes, "", error)) << error;
  }
  std::vector<std::string> SetAsideFiles() {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder))
      if (e.path().filename().string().find(".bad-") != std::string::npos) names.push_back(e.path().string());
    return names;
  }
  fs::path folder;
  std::string path;
};

TEST_F(SecureStoreTest, ValuesSurviveReopeningAndTheFileHidesThemWithMode0600) {
  {
    SecureStore store(path, PASSWORD, SALT);
    EXPECT_EQ(store.source(), SecureStore::Source::Nothing);
    store.SetString("PlayerSaveKey", "{\"lives\":10}");
    store.SetString("Other", "x");
    store.DeleteKey("Other");
  }
  SecureStore store(path, PASSWORD, SALT);
  EXPECT_EQ(store.source(), SecureStore::Source::File);
  EXPECT_TRUE(store.HasKey("PlayerSaveKey"));
  EXPECT_FALSE(store.HasKey("Other"));
  EXPECT_EQ(store.GetString("PlayerSaveKey"), "{\"lives\":10}");
  auto bytes = Bytes(path);
  std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.find("lives"), std::string::npos);
  EXPECT_EQ(text.find("PlayerSaveKey"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SecureStoreTest, EveryWriteUsesFreshNonces) {
  SecureStore store(path, PASSWORD, SALT);
  store.SetString("k", "same");
  store.Flush();
  auto first = Bytes(path);
  store.SetString("k", "same");
  store.Flush();
  EXPECT_NE(Bytes(path), first);
  EXPECT_EQ(Bytes(store.backupPath()), first);  // the previous generation is kept
}

TEST_F(SecureStoreTest, AnotherPasswordOrSaltCannotReadTheFile) {
  { SecureStore(path, PASSWORD, SALT).SetString("k", "v"); }
  for (auto [password, salt] : {std::pair{"other-password-1", SALT}, std::pair{PASSWORD, "other-salt-00016"}}) {
    testing_support::LogCapture log;
    auto copy = folder / "copy.store";
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
    SecureStore store(copy.string(), password, salt);
    EXPECT_FALSE(store.HasKey("k"));
  }
}

// Every single-byte change anywhere in the file, and every truncation, is caught.
TEST_F(SecureStoreTest, EverySingleByteChangeAndTruncationIsDetected) {
  { SecureStore(path, PASSWORD, SALT).SetString("PlayerSaveKey", "{\"a\":1}"); }
  auto good = Bytes(path);
  auto key = engine::StoreKey::Derive(PASSWORD, SALT);
  std::string error;
  ASSERT_TRUE(engine::StoreCodec::Decode(key, good, error));
  for (std::size_t at = 0; at < good.size(); ++at) {
    auto bad = good;
    for (int delta = 1; delta < 256; ++delta) {
      bad[at] = static_cast<std::uint8_t>(good[at] + delta);
      ASSERT_FALSE(engine::StoreCodec::Decode(key, bad, error)) << "byte " << at << " +" << delta;
    }
  }
  for (std::size_t size = 0; size < good.size(); ++size) {
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    ASSERT_FALSE(engine::StoreCodec::Decode(key, cut, error)) << "size " << size;
  }
  auto longer = good;
  longer.push_back(0);
  EXPECT_FALSE(engine::StoreCodec::Decode(key, longer, error));
}

// A damaged newest file is kept aside and the backup generation answers; with both damaged the store is empty.
TEST_F(SecureStoreTest, DamagedFileIsKeptAsideAndTheBackupIsLoaded) {
  {
    SecureStore store(path, PASSWORD, SALT);
    store.SetString("k", "first");
    store.Flush();
    store.SetString("k", "second");
  }
  for (auto damage : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'S', 'K', 'Y'},
                      std::vector<std::uint8_t>(200, 0x41)}) {
    auto backup = Bytes(path + ".bak");
    Write(path, damage);
    testing_support::LogCapture log;
    SecureStore store(path, PASSWORD, SALT);
    EXPECT_EQ(store.source(), SecureStore::Source::Backup);
    EXPECT_EQ(store.GetString("k"), "first");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_FALSE(engine::FileExists(path));
    // Writing again leaves the sound backup as it was.
    store.SetString("k", "second");
    store.Flush();
    EXPECT_EQ(Bytes(path + ".bak"), backup);
  }
  EXPECT_EQ(SetAsideFiles().size(), 3u);
  Write(path, {1, 2, 3});
  Write(path + ".bak", {4, 5, 6});
  testing_support::LogCapture log;
  SecureStore store(path, PASSWORD, SALT);
  EXPECT_EQ(store.source(), SecureStore::Source::Nothing);
  EXPECT_FALSE(store.HasKey("k"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_EQ(SetAsideFiles().size(), 5u);
}

TEST_F(SecureStoreTest, RejectingTheLoadedFileFallsBackToTheBackupOnce) {
  {
    SecureStore store(path, PASSWORD, SALT);
    store.SetString("k", "older");
    store.Flush();
    store.SetString("k", "newer");
  }
  testing_support::LogCapture log;
  SecureStore store(path, PASSWORD, SALT);
  EXPECT_EQ(store.GetString("k"), "newer");
  EXPECT_TRUE(store.RejectLoadedFile("not a record"));
  EXPECT_EQ(store.GetString("k"), "older");
  EXPECT_FALSE(store.RejectLoadedFile("not a record either"));
  EXPECT_FALSE(store.HasKey("k"));
  EXPECT_EQ(SetAsideFiles().size(), 2u);
}

TEST_F(SecureStoreTest, FailedWriteIsLoggedKeepsTheLastGoodFileAndIsRetriedAtTheNextSave) {
  SecureStore store(path, PASSWORD, SALT);
  store.SetString("k", "good");
  store.Flush();
  auto good = Bytes(path);
  // The disk is full: no file may grow past a few bytes.
  auto full = std::make_unique<FullDisk>();
  {
    testing_support::LogCapture log;
    store.SetString("k", "lost?");
    store.Flush();
    EXPECT_TRUE(store.lastWriteFailed());
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_NE(log.lines[0].text.find("tries again at the next save"), std::string::npos);
  }
  EXPECT_EQ(Bytes(path), good);
  EXPECT_EQ(store.GetString("k"), "lost?");  // the game goes on with what it holds
  full.reset();
  store.SetString("k", "kept");
  store.Flush();
  EXPECT_FALSE(store.lastWriteFailed());
  EXPECT_EQ(SecureStore(path, PASSWORD, SALT).GetString("k"), "kept");
}

// A process saving in a tight loop is killed at random moments; the store then holds the last
// confirmed record or the one being written, never an unreadable file.
TEST_F(SecureStoreTest, KilledWhileSavingTheStoreHoldsTheLastOrPreviousRecord) {
  std::mt19937 random(12345);
  long confirmedBefore = 0;
  for (int round = 0; round < 100; ++round) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      SecureStore store(path, PASSWORD, SALT);
      long n = store.HasKey("n") ? std::stol(store.GetString("n")) : 0;
      for (;;) {
        store.SetString("n", std::to_string(++n));
        store.Flush();
        if (::write(pipeFds[1], &n, sizeof n) != sizeof n) ::_exit(1);
      }
    }
    ::close(pipeFds[1]);
    ::usleep(std::uniform_int_distribution<int>(200, 20000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    long confirmed = confirmedBefore, value = 0;
    while (::read(pipeFds[0], &value, sizeof value) == sizeof value) confirmed = value;
    ::close(pipeFds[0]);

    testing_support::LogCapture log;
    SecureStore store(path, PASSWORD, SALT);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 0) << "round " << round;
    ASSERT_EQ(store.source(), confirmed > 0 ? SecureStore::Source::File : SecureStore::Source::Nothing);
    long stored = store.HasKey("n") ? std::stol(store.GetString("n")) : 0;
    ASSERT_GE(stored, confirmed) << "round " << round;
    ASSERT_LE(stored, confirmed + 1) << "round " << round;
    confirmedBefore = stored;
  }
}

}  // namespace
