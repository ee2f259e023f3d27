#include "engine/store/secure_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "engine/store/atomic_file.h"
#include "support/log_capture.h"

namespace fs = std::filesystem;
using engine::SecureStore;

namespace {

// The wrong passwords and salts used below have the same 16 characters in length, so only the
// content differs and not the size.
constexpr const char* PASSWORD = "test-password-16";
constexpr const char* SALT = "test-salt-000016";

/// While it lives, every file of this process stops growing at 16 bytes, as on a full disk
/// (writes fail with EFBIG instead of ENOSPC).
struct FullDisk {
  FullDisk() {
    ::getrlimit(RLIMIT_FSIZE, &before);
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write return an error
    // that the store can handle.
    previous = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without privileges.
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

// Gives each test an empty folder. The process id and the test's name are part of the folder name,
// so test processes running side by side do not share files.
struct SecureStoreTest : ::testing::Test {
  void SetUp() override {
    folder = fs::temp_directory_path() / ("skyhook-store-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = (folder / "profile.store").string();
  }
  void TearDown() override {
    // Restores the owner's rights first, since a folder without them could not be emptied.
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove_all(folder);
  }
  // Uses EXPECT because gtest's ASSERT macros only work in functions that return void. On failure
  // the test goes on with whatever bytes were read.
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
  // Recognizes files the store moved out of the way by ".bad-" in their names and returns their
  // full paths.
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
    // Flush is not called here: leaving the block has to bring the values to the disk.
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
  // Neither the value nor the name of the key may appear as plain text in the file.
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
  // The same key and value again, so nothing but the fresh nonces can make the bytes differ.
  store.SetString("k", "same");
  store.Flush();
  EXPECT_NE(Bytes(path), first);
  // The second save must keep the first file byte for byte as the backup.
  EXPECT_EQ(Bytes(store.backupPath()), first);  // the previous generation is kept
}

TEST_F(SecureStoreTest, AnotherPasswordOrSaltCannotReadTheFile) {
  { SecureStore(path, PASSWORD, SALT).SetString("k", "v"); }
  for (auto [password, salt] : {std::pair{"other-password-1", SALT}, std::pair{PASSWORD, "other-salt-00016"}}) {
    testing_support::LogCapture log;
    auto copy = folder / "copy.store";
    // Each pass opens a fresh copy, so whatever the store does with it cannot affect the next
    // pass.
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
    SecureStore store(copy.string(), password, salt);
    EXPECT_FALSE(store.HasKey("k"));
  }
}

// Every single-byte change anywhere in the file, and every truncation, is caught.
TEST_F(SecureStoreTest, EverySingleByteChangeAndTruncationIsDetected) {
  { SecureStore(path, PASSWORD, SALT).SetString("PlayerSaveKey", "{\"a\":1}"); }
  auto good = Bytes(path);
  // Derived once and used with the codec directly, which spares a key derivation for each of the
  // many decodes below.
  auto key = engine::StoreKey::Derive(PASSWORD, SALT);
  std::string error;
  ASSERT_TRUE(engine::StoreCodec::Decode(key, good, error));
  for (std::size_t at = 0; at < good.size(); ++at) {
    // Copied anew for each position, so exactly one byte differs from the good file at a time.
    auto bad = good;
    // Adding 1 to 255 wraps around at 256 and so tries each other value of the byte once. A byte
    // of 250 plus 10 becomes 4.
    for (int delta = 1; delta < 256; ++delta) {
      bad[at] = static_cast<std::uint8_t>(good[at] + delta);
      ASSERT_FALSE(engine::StoreCodec::Decode(key, bad, error)) << "byte " << at << " +" << delta;
    }
  }
  // Starts at 0, so the empty file is covered too, and stops one byte short of the full size.
  for (std::size_t size = 0; size < good.size(); ++size) {
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    ASSERT_FALSE(engine::StoreCodec::Decode(key, cut, error)) << "size " << size;
  }
  auto longer = good;
  // Extra bytes at the end must be refused as well, not ignored.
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
  for (auto damage :
       {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'S', 'K', 'Y'}, std::vector<std::uint8_t>(200, 0x41)}) {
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
  // For a file that decrypts well but whose content the caller cannot use. It is set aside and the
  // result is true because the backup could be loaded in its place.
  EXPECT_TRUE(store.RejectLoadedFile("not a record"));
  EXPECT_EQ(store.GetString("k"), "older");
  // The loaded backup is rejected in turn. No older generation remains, so the result is false and
  // the store is empty.
  EXPECT_FALSE(store.RejectLoadedFile("not a record either"));
  EXPECT_FALSE(store.HasKey("k"));
  EXPECT_EQ(SetAsideFiles().size(), 2u);
}

// The record was unusable and the backup behind it a FIFO: setting the file aside would leave the
// player with nothing. The store refuses instead, writes nothing, and both stay where they are.
TEST_F(SecureStoreTest, RejectingTheLoadedFileBeforeABackupThatCannotBeReadRefusesAndKeepsBoth) {
  {
    SecureStore store(path, PASSWORD, SALT);
    store.SetString("k", "not a record");
  }
  const auto newest = Bytes(path);
  ASSERT_EQ(::mkfifo((path + ".bak").c_str(), 0600), 0);
  SecureStore store(path, PASSWORD, SALT, SecureStore::Access::Exclusive);
  ASSERT_FALSE(store.refused()) << store.refusal();
  EXPECT_FALSE(store.RejectLoadedFile("not a record"));
  EXPECT_TRUE(store.refused());
  EXPECT_NE(store.refusal().find("its backup " + path + ".bak cannot be opened: it is not a regular file but a FIFO"),
            std::string::npos)
      << store.refusal();
  store.SetString("k", "over it");
  store.Flush();
  EXPECT_EQ(Bytes(path), newest);
  EXPECT_TRUE(fs::is_fifo(path + ".bak"));
  EXPECT_TRUE(SetAsideFiles().empty());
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
    // Exactly one error, whose text has to tell that the save is not given up.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_NE(log.lines[0].text.find("tries again at the next save"), std::string::npos);
  }
  EXPECT_EQ(Bytes(path), good);
  EXPECT_EQ(store.GetString("k"), "lost?");  // the game goes on with what it holds
  // Lifts the file size limit, which must happen before the next save can succeed.
  full.reset();
  store.SetString("k", "kept");
  store.Flush();
  EXPECT_FALSE(store.lastWriteFailed());
  EXPECT_EQ(SecureStore(path, PASSWORD, SALT).GetString("k"), "kept");
}

// A process saving in a tight loop is killed at random moments; the store then holds the last
// confirmed record or the one being written, never an unreadable file.
TEST_F(SecureStoreTest, KilledWhileSavingTheStoreHoldsTheLastOrPreviousRecord) {
  // A fixed seed gives the same series of delays in each run, though the exact point where a kill
  // lands still varies.
  std::mt19937 random(12345);
  // What the file held at the end of the last round, the least that the next round may find.
  long confirmedBefore = 0;
  for (int round = 0; round < 100; ++round) {
    // Carries each saved number from the child to the parent and keeps it readable after the child
    // is killed.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      SecureStore store(path, PASSWORD, SALT);
      // Counts on from the stored number, so the values keep rising over all the rounds.
      long n = store.HasKey("n") ? std::stol(store.GetString("n")) : 0;
      for (;;) {
        store.SetString("n", std::to_string(++n));
        store.Flush();
        // Sent only after Flush returned, so a number in the pipe stands for a finished save. A
        // write this small to a pipe is atomic, so a kill cannot leave half a number. _exit skips
        // the exit handlers copied from the test process.
        if (::write(pipeFds[1], &n, sizeof n) != sizeof n) ::_exit(1);
      }
    }
    ::close(pipeFds[1]);
    ::usleep(std::uniform_int_distribution<int>(200, 20000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Starts from the last round's value in case the child died before it confirmed anything. The
    // loop then reads up to the newest number and ends because both write ends are closed: the
    // parent's above and the child's by its death.
    long confirmed = confirmedBefore, value = 0;
    while (::read(pipeFds[0], &value, sizeof value) == sizeof value) confirmed = value;
    ::close(pipeFds[0]);

    testing_support::LogCapture log;
    SecureStore store(path, PASSWORD, SALT);
    // An error here would mean the kill left a file that had to be set aside.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 0) << "round " << round;
    long stored = store.HasKey("n") ? std::stol(store.GetString("n")) : 0;
    // Killed after the first record was written but before it was confirmed, the file holds it.
    ASSERT_EQ(store.source(), stored > 0 ? SecureStore::Source::File : SecureStore::Source::Nothing)
        << "round " << round;
    ASSERT_GE(stored, confirmed) << "round " << round;
    // At most one save can be finished but unconfirmed. With 40 confirmed and a kill between Flush
    // and the pipe write, the file may hold 41, but never 42.
    ASSERT_LE(stored, confirmed + 1) << "round " << round;
    // Takes the stored number, not the confirmed one, because the next child counts on from what
    // is in the file.
    confirmedBefore = stored;
  }
}

// Reads two digits per byte. The bound i + 1 drops a single digit left at the end, so "0a1" gives
// the one byte 0x0a.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

// Files written by the first store format (version 1, no check part) with PASSWORD and SALT: two
// entries, PlayerSaveKey = {"lives":7} and Other = x; and PlayerSaveKey alone.
const std::string FIRST_FORMAT_TWO_ENTRIES =
    "534b59530102000000a9976b7be5ef211a83659ff416da89c265c90cb96df963681d000000ee214e595b573ac95b68cf54eeb3b81be1a1d0c7"
    "7368a113c3b8d33480f1620e536655dd61e8128b1b7edbd7f1362b7bb51aa0c8201b000000933ff622bba68319b504dda56ee80357bb7fc8c4"
    "08520bb0c5cd4881e0ac05ae487db45508460f3b7157044d6acfd59a6f3a5915000000887d38e695e4ca886cdc433c9cd71cb4670af364f2ef"
    "f398aef3f905ce4d9c0d2ce36202a98490d2ddeb3a8973110000001d6d833a2548a0c5af8305ff7815eba153";
const std::string FIRST_FORMAT_ONE_ENTRY =
    "534b59530101000000588cd7ec794b98f4f03278dc6b4723d123f1cd774016a16d1d000000eeaca25c7ccc273a96908b5ace6927497845fa6b"
    "debe9ebba6b5f1cf17e281264a9df1edeadaa033c557cb673c5c9bf38ffd94e3da1b000000f7783cb9576f4443548aaa6f0c72b20f1a96a610"
    "b1129d0fe7f423";

struct StoreRefusalTest : SecureStoreTest {
  /// Every file of the folder with its bytes, links as their targets' names.
  std::map<std::string, std::vector<std::uint8_t>> Files() {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (auto& e : fs::directory_iterator(folder)) {
      auto name = e.path().filename().string();
      // Tested first because is_regular_file follows links: a link to a file would otherwise be
      // recorded with its target's content.
      if (e.is_symlink()) {
        auto target = fs::read_symlink(e.path()).string();
        files[name] = std::vector<std::uint8_t>(target.begin(), target.end());
      } else if (e.is_regular_file() && name.find(".lock") == std::string::npos) {
        // Names with ".lock" are skipped above, so a lock file left by an exclusive store does not
        // count as a change.
        files[name] = Bytes(e.path().string());
      }
    }
    return files;
  }
};

// One way to fill the folder with files the store must refuse, and a phrase that the refusal has
// to contain.
struct ForeignCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* says;
};

// Another password, another salt or a newer game: every file stays as it was, the store holds and
// writes nothing, and the same store opens again with the right key.
TEST_F(StoreRefusalTest, AFileOfAnotherKeyOrANewerFormatIsRefusedAndEveryFileIsLeftAsItIs) {
  const std::vector<ForeignCase> cases = {
      {"another password",
       [](const std::string& p) {
         SecureStore store(p, "other-password-1", SALT);
         store.SetString("PlayerSaveKey", "older");
         store.Flush();
         store.SetString("PlayerSaveKey", "newer");
       },
       "another key"},
      {"another salt",
       [](const std::string& p) {
         SecureStore store(p, PASSWORD, "other-salt-00016");
         store.SetString("PlayerSaveKey", "older");
         store.Flush();
         store.SetString("PlayerSaveKey", "newer");
       },
       "another key"},
      // Whole as files of ours are (a check part, here no entries), but of format 9.
      {"a newer format",
       [this](const std::string& p) {
         std::vector<std::uint8_t> newer = {'S', 'K', 'Y', 'S', 9, 0, 0, 0, 0};
         newer.insert(newer.end(), 24, 0x11);
         newer.insert(newer.end(), {20, 0, 0, 0});
         newer.insert(newer.end(), 20, 0x22);
         Write(p, newer);
         Write(p + ".bak", {'S', 'K', 'Y', 'S', 9, 0, 0, 0, 0});
       },
       "newer version of the game"},
      // Sealed with PASSWORD, opened below with another one.
      {"the first format with another key", [this](const std::string& p) { Write(p, FromHex(FIRST_FORMAT_ONE_ENTRY)); },
       "another key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    c.make(path);
    auto before = Files();
    testing_support::LogCapture log;
    for (auto access : {SecureStore::Access::Unlocked, SecureStore::Access::Exclusive, SecureStore::Access::ReadOnly}) {
      bool firstFormat = std::string(c.name) == "the first format with another key";
      SecureStore store(path, firstFormat ? "other-password-1" : PASSWORD, SALT, access);
      EXPECT_TRUE(store.refused());
      EXPECT_NE(store.refusal().find(c.says), std::string::npos) << store.refusal();
      EXPECT_NE(store.refusal().find("left as it is"), std::string::npos) << store.refusal();
      EXPECT_FALSE(store.HasKey("PlayerSaveKey"));
      EXPECT_FALSE(store.RejectLoadedFile("unreadable"));
      store.SetString("PlayerSaveKey", "over it");
      store.Flush();
    }
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(SetAsideFiles().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  }
}

// Damage is told from another key: a backup that opens, or any other seal of the file that opens,
// proves the key right, and only then is the file set aside.
TEST_F(StoreRefusalTest, DamageThatLooksLikeAnotherKeyIsStillSetAsideAndTheBackupLoaded) {
  {
    SecureStore store(path, PASSWORD, SALT);
    store.SetString("k", "first");
    store.Flush();
    store.SetString("k", "second");
  }
  const auto good = Bytes(path);
  const auto backup = Bytes(path + ".bak");
  // Header (9 bytes), then the check part: its nonce (24), length (4) and sealed text.
  const std::size_t checkText = 9 + 24 + 4;
  struct Damage {
    const char* name;
    std::vector<std::uint8_t> newest;
    bool withBackup;
    const char* loaded;
  };
  auto flipped = [&](std::size_t at) {
    auto bytes = good;
    bytes[at] ^= 0x20;
    return bytes;
  };
  const std::vector<Damage> cases = {
      {"check part changed, backup sound", flipped(checkText), true, "first"},
      {"check part changed, no backup", flipped(checkText), false, nullptr},
      {"check nonce changed, no backup", flipped(9), false, nullptr},
      {"version byte raised, no backup", flipped(4), false, nullptr},
      // Not laid out as any store file is: damage, whatever its version byte says.
      {"a newer version byte on a damaged file, backup sound",
       {'S', 'K', 'Y', 'S', 3, 'j', 'u', 'n', 'k'},
       true,
       "first"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    Write(path, c.newest);
    if (c.withBackup) Write(path + ".bak", backup);
    testing_support::LogCapture log;
    SecureStore store(path, PASSWORD, SALT, SecureStore::Access::Exclusive);
    EXPECT_FALSE(store.refused()) << store.refusal();
    EXPECT_EQ(store.HasKey("k"), c.loaded != nullptr);
    if (c.loaded) {
      EXPECT_EQ(store.GetString("k"), c.loaded);
    }
    EXPECT_EQ(SetAsideFiles().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  }
}

// Players' files of the first format load as they are, and the next save writes the current format.
TEST_F(StoreRefusalTest, StoresOfTheFirstFormatStillLoadAndAreRewrittenInTheCurrentOne) {
  for (const auto& hex : {FIRST_FORMAT_TWO_ENTRIES, FIRST_FORMAT_ONE_ENTRY}) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    Write(path, FromHex(hex));
    // Makes sure the sample really is of version 1, so that the check after the save shows a
    // change.
    ASSERT_EQ(Bytes(path)[4], 1);
    testing_support::LogCapture log;
    {
      SecureStore store(path, PASSWORD, SALT, SecureStore::Access::Exclusive);
      EXPECT_FALSE(store.refused()) << store.refusal();
      EXPECT_EQ(store.source(), SecureStore::Source::File);
      EXPECT_EQ(store.GetString("PlayerSaveKey"), "{\"lives\":7}");
      EXPECT_EQ(store.HasKey("Other"), hex == FIRST_FORMAT_TWO_ENTRIES);
      // Saved at the end of the block, which is what rewrites the file.
      store.SetString("Added", "y");
    }
    EXPECT_EQ(Bytes(path)[4], engine::StoreCodec::VERSION);
    SecureStore store(path, PASSWORD, SALT);
    EXPECT_EQ(store.GetString("PlayerSaveKey"), "{\"lives\":7}");
    EXPECT_EQ(store.GetString("Added"), "y");
    // The old file becomes the backup byte for byte, without being converted.
    EXPECT_EQ(Bytes(path + ".bak"), FromHex(hex));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  }
}

// One writer per folder: a second exclusive store is refused while the first lives, even from
// another process, and a killed holder frees the folder at once; reading needs no lock.
TEST_F(SecureStoreTest, OnlyOneExclusiveStoreOpensAFolderAndAKilledHolderFreesIt) {
  {
    SecureStore first(path, PASSWORD, SALT, SecureStore::Access::Exclusive);
    ASSERT_FALSE(first.refused()) << first.refusal();
    first.SetString("k", "first");
    // Puts the value on the disk, so the read-only store below can find it while this one is still
    // open.
    first.Flush();
    SecureStore second(path, PASSWORD, SALT, SecureStore::Access::Exclusive);
    EXPECT_TRUE(second.refused());
    EXPECT_NE(second.refusal().find("another game is running"), std::string::npos) << second.refusal();
    EXPECT_FALSE(second.HasKey("k"));
    // A refused store takes the call, but its value must not reach the file. The reader below and
    // the reopened store after the block both still find "first".
    second.SetString("k", "second");
    second.Flush();
    SecureStore reader(path, PASSWORD, SALT, SecureStore::Access::ReadOnly);
    EXPECT_FALSE(reader.refused());
    EXPECT_EQ(reader.GetString("k"), "first");
  }
  EXPECT_EQ(SecureStore(path, PASSWORD, SALT).GetString("k"), "first");

  // The child reports through this pipe once it has tried to open the store, so the parent does
  // not test the lock too early.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SecureStore holder(path, PASSWORD, SALT, SecureStore::Access::Exclusive);
    char ok = holder.refused() ? 'n' : 'y';
    if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
    // Holds the store open until the kill. SIGKILL runs no destructors, so the folder has to
    // become free without any cleanup by the holder.
    for (;;) ::pause();
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');
  EXPECT_TRUE(SecureStore(path, PASSWORD, SALT, SecureStore::Access::Exclusive).refused());
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // Opened after waitpid, when the child is certain to be gone, and without any waiting or
  // retrying.
  SecureStore after(path, PASSWORD, SALT, SecureStore::Access::Exclusive);
  EXPECT_FALSE(after.refused()) << after.refusal();
  EXPECT_EQ(after.GetString("k"), "first");
}

// Links planted at the old fixed temporary names point at a file of the player's; saving never
// writes through them, and the lock's holder tidies only plain temporaries a killed writer left.
TEST_F(SecureStoreTest, SavingNeverWritesThroughPlantedLinksAndOnlyStaleTemporariesAreTidied) {
  // Stands for a file that has nothing to do with the store. Its text is compared after the saves.
  const auto precious = folder / "precious.txt";
  { std::ofstream(precious) << "keep me"; }
  for (const char* name : {"profile.store.tmp", "profile.store.bak.tmp"}) fs::create_symlink(precious, folder / name);
  { std::ofstream(folder / "profile.store.tmp-999-0-1") << "left by a killed writer"; }
  { std::ofstream(folder / "profile.store.bak.tmp-999-0-2") << "left by a killed writer"; }
  { std::ofstream(folder / "profile.store.notes") << "not ours"; }
  {
    // Exclusive access is needed here, as only the holder of the lock removes leftovers.
    SecureStore store(path, PASSWORD, SALT, SecureStore::Access::Exclusive);
    // Several saves, because the first has no previous generation to keep. The later ones write
    // the backup as well.
    for (int i = 0; i < 3; ++i) {
      store.SetString("k", std::to_string(i));
      store.Flush();
      EXPECT_FALSE(store.lastWriteFailed()) << store.lastWriteError();
    }
  }
  std::ifstream in(precious);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "keep me");
  // The links themselves must stay too: they are neither followed nor replaced nor tidied away.
  for (const char* name : {"profile.store.tmp", "profile.store.bak.tmp"}) EXPECT_TRUE(fs::is_symlink(folder / name));
  EXPECT_FALSE(fs::exists(folder / "profile.store.tmp-999-0-1"));
  EXPECT_FALSE(fs::exists(folder / "profile.store.bak.tmp-999-0-2"));
  // Shares the start of its name with the store's files but is no temporary, so it has to survive.
  EXPECT_TRUE(fs::exists(folder / "profile.store.notes"));
  // The store's own saves must not leave temporaries behind either.
  for (auto& e : fs::directory_iterator(folder))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
  EXPECT_EQ(SecureStore(path, PASSWORD, SALT).GetString("k"), "2");
}

// A save that failed is tried again by itself, so the game need not change anything for the
// progress to reach the disk once there is room again.
TEST_F(SecureStoreTest, AFailedWriteIsTriedAgainWithoutAnotherSave) {
  SecureStore store(path, PASSWORD, SALT, SecureStore::Access::Exclusive);
  store.SetRetryInterval(std::chrono::milliseconds(10));
  {
    testing_support::LogCapture log;
    {
      FullDisk full;
      store.SetString("k", "waiting");
      store.Flush();
      EXPECT_TRUE(store.lastWriteFailed());
      EXPECT_NE(store.lastWriteError().find("cannot write"), std::string::npos) << store.lastWriteError();
      // Retries while the disk stays full say nothing more.
      ::usleep(100 * 1000);
      EXPECT_TRUE(store.lastWriteFailed());
    }
    // Up to 10 s: the retry thread may wait its turn on a loaded machine.
    for (int i = 0; i < 1000 && store.lastWriteFailed(); ++i) ::usleep(10 * 1000);
    EXPECT_FALSE(store.lastWriteFailed());
    EXPECT_EQ(store.lastWriteError(), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  }
  EXPECT_EQ(SecureStore(path, PASSWORD, SALT, SecureStore::Access::ReadOnly).GetString("k"), "waiting");
}

}  // namespace
