#include "engine/store/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/bounded_input.h"

#ifdef __EMSCRIPTEN__
#include "engine/host/web/between_frames.h"
#endif

namespace engine {
namespace {

std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string NameOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name no other writer of this folder uses, now or from an earlier run.
std::string UniqueTemporaryName(const std::string& path) {
  static std::atomic<unsigned long> counter{0};
  auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + "-" +
         std::to_string(static_cast<unsigned long long>(ticks) % 1000000007ull);
}

// Creates a file that did not exist, never through a link planted at its name.
int CreateTemporary(const std::string& path, std::string& temporary) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    temporary = UniqueTemporaryName(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool SyncFolder(const std::string& folder) {
#ifdef __EMSCRIPTEN__
  // The browser's files live in memory until copied to its storage; that copy is the sync here.
  (void)folder;
  web::PersistSaves();
  return true;
#endif
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string FileKind(unsigned mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a link";
  return "a regular file";
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error, std::size_t maxBytes,
                   bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  // Non-blocking: a FIFO without a writer would otherwise hold the game before its first frame.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("it cannot be opened (") + std::strerror(errno) + ")";
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::string("it cannot be read (") + std::strerror(errno) + ")";
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "it is not a regular file but " + FileKind(st.st_mode);
    ::close(fd);
    return false;
  }
  auto larger = [&] {
    error = "it is larger than " + BoundedInput::SizeText(maxBytes);
    if (tooLarge) *tooLarge = true;
    ::close(fd);
    return false;
  };
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return larger();
  bytes.clear();
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::string("it cannot be read (") + std::strerror(errno) + ")";
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the cap all the same.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) return larger();
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return true;
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, const std::string& backupPath,
                         std::string& error, std::string* unsynced) {
  std::string temporary;
  int fd = CreateTemporary(path, temporary);
  if (fd < 0) {
    error = Reason("cannot create " + temporary);
    return false;
  }
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    error = Reason("cannot write " + temporary);
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  ::close(fd);

  // The old file becomes the backup through a hard link, so `path` exists at every moment.
  if (!backupPath.empty() && FileExists(path)) {
    // link() makes a new name and never follows one already there.
    const std::string backupTemporary = UniqueTemporaryName(backupPath);
    if (::link(path.c_str(), backupTemporary.c_str()) != 0 ||
        ::rename(backupTemporary.c_str(), backupPath.c_str()) != 0) {
      // Without links, keep a backup by renaming; `path` is briefly missing, the backup is sound.
      ::unlink(backupTemporary.c_str());
      if (::rename(path.c_str(), backupPath.c_str()) != 0) {
        error = Reason("cannot keep the backup " + backupPath);
        ::unlink(temporary.c_str());
        return false;
      }
    }
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Reason("cannot replace " + path);
    ::unlink(temporary.c_str());
    return false;
  }
  // The file is replaced either way; only its surviving a power cut is in doubt.
  if (!SyncFolder(FolderOf(path)) && unsynced) *unsynced = Reason("cannot sync the folder of " + path);
  return true;
}

int RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string prefixes[] = {NameOf(path) + ".tmp", NameOf(path) + ".bak.tmp"};
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  const int dirFd = ::dirfd(dir);
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    bool ours = false;
    for (const auto& prefix : prefixes) ours = ours || name == prefix || name.rfind(prefix + "-", 0) == 0;
    if (!ours) continue;
    // Only plain files we wrote; a link or anything else at such a name is left alone.
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (::unlinkat(dirFd, name.c_str(), 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

std::string MoveFileAside(const std::string& path, const std::string& suffix) {
  std::string target = path + suffix;
  for (int i = 1; FileExists(target); ++i) target = path + suffix + "-" + std::to_string(i);
  if (::rename(path.c_str(), target.c_str()) != 0) return {};
  SyncFolder(FolderOf(path));
  return target;
}

}  // namespace engine
