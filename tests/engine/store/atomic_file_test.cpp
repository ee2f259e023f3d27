#include "engine/store/atomic_file.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "support/test_folder.h"

// The write path's own system calls, seen from inside: this binary's fsync and rename stand in front
// of the C library's, pass every call on, and while a test watches, note each one (and can fail an
// fsync as a full or failing disk would).
namespace atomic_file_test {

std::atomic<bool> g_watching{false};
std::atomic<bool> g_failFileSync{false};
std::mutex g_callsLock;
std::vector<std::string> g_calls;

void Note(std::string call) {
  std::lock_guard<std::mutex> lock(g_callsLock);
  g_calls.push_back(std::move(call));
}

std::string PathOf(int fd) {
  char target[4096];
  ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "?";
}

}  // namespace atomic_file_test

extern "C" int fsync(int fd) {
  static auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  if (atomic_file_test::g_watching) {
    std::string path = atomic_file_test::PathOf(fd);
    bool folder = std::filesystem::is_directory(path);
    atomic_file_test::Note((folder ? "fsync folder " : "fsync ") + path);
    if (!folder && atomic_file_test::g_failFileSync) {
      errno = EIO;
      return -1;
    }
  }
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static auto real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
  int result = real(from, to);
  if (atomic_file_test::g_watching && result == 0) atomic_file_test::Note(std::string("rename ") + from + " -> " + to);
  return result;
}

namespace atomic_file_test {

struct AtomicFileTest : ::testing::Test {
  void SetUp() override {
    folder = std::filesystem::canonical(testing_support::FreshTestFolder("skyhook-atomic"));
    path = (folder / "profile.store").string();
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(path, Bytes("old"), "", error)) << error;
    std::lock_guard<std::mutex> lock(g_callsLock);
    g_calls.clear();
  }
  void TearDown() override {
    g_watching = false;
    g_failFileSync = false;
    std::filesystem::remove_all(folder);
  }
  static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
  std::string Contents(const std::string& file) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(engine::ReadWholeFile(file, bytes, error)) << error;
    return {bytes.begin(), bytes.end()};
  }
  std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> lock(g_callsLock);
    return g_calls;
  }
  std::filesystem::path folder;
  std::string path;
};

// A crash may come at any moment: the new contents are on the disk before their name replaces the
// old file, and the folder is synced after it, so the file found on the next start is whole.
TEST_F(AtomicFileTest, TheTemporaryIsSyncedBeforeItReplacesTheFileAndTheFolderAfter) {
  g_watching = true;
  std::string error;
  ASSERT_TRUE(engine::WriteFileAtomically(path, Bytes("new"), path + ".bak", error)) << error;
  g_watching = false;
  std::vector<std::string> calls = Calls();
  std::string trace;
  for (const auto& call : calls) trace += call + "\n";
  auto find = [&](const std::string& start) {
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (calls[i].rfind(start, 0) == 0 && calls[i].find(" -> " + path + ".bak") == std::string::npos) return int(i);
    return -1;
  };
  int synced = find("fsync " + path + ".tmp-");
  int replaced = find("rename " + path + ".tmp-");
  int folderSynced = find("fsync folder " + folder.string());
  ASSERT_GE(synced, 0) << "the temporary file was never synced:\n" << trace;
  ASSERT_GE(replaced, 0) << trace;
  ASSERT_TRUE(calls[replaced].ends_with(" -> " + path)) << trace;
  EXPECT_LT(synced, replaced) << trace;
  EXPECT_GT(folderSynced, replaced) << trace;
  EXPECT_EQ(Contents(path), "new");
  EXPECT_EQ(Contents(path + ".bak"), "old");
}

// A sync that fails (a full or failing disk) fails the write before anything is renamed: the old file
// and its name stay as they were, and no temporary is left behind.
TEST_F(AtomicFileTest, AFailedSyncLeavesTheOldFileAndNoTemporary) {
  g_watching = true;
  g_failFileSync = true;
  std::string error;
  EXPECT_FALSE(engine::WriteFileAtomically(path, Bytes("new"), path + ".bak", error));
  g_watching = false;
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(Contents(path), "old");
  EXPECT_FALSE(engine::FileExists(path + ".bak"));
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename(), "profile.store");
}

}  // namespace atomic_file_test
