#pragma once
#include <memory>
#include <string>

namespace engine {

/// An advisory lock (flock) on one file, held while the object lives. The kernel drops it when the
/// process dies, however it dies, so a killed game never blocks the next one.
class FileLock {
 public:
  enum class Result {
    Held,         ///< this object holds the lock
    Busy,         ///< another process (or another lock of this one) holds it
    Unavailable,  ///< the lock file cannot be made or opened (a read-only or missing folder, something
                  ///< other than a plain file at its name)
  };

  /// Tries once, without waiting; `error` says why when the lock is not held.
  static std::unique_ptr<FileLock> TryAcquire(const std::string& path, Result& result, std::string& error);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  explicit FileLock(int fd) : _fd(fd) {}
  int _fd;
};

}  // namespace engine
