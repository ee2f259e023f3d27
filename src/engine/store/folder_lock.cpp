#include "engine/store/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<FileLock> FileLock::TryAcquire(const std::string& path, Result& result, std::string& error) {
  // Non-blocking: a FIFO planted at the name must not hold the start.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  // A folder we may not write still has a lock file to share when an earlier run made one.
  if (fd < 0 && (errno == EACCES || errno == EROFS))
    fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result = Result::Unavailable;
    error = "cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  // Only a plain file is one every game opens alike.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    result = Result::Unavailable;
    error = path + " is not a regular file";
    ::close(fd);
    return nullptr;
  }
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    result = errno == EWOULDBLOCK ? Result::Busy : Result::Unavailable;
    error = std::string("cannot lock ") + path + ": " + std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  result = Result::Held;
  return std::unique_ptr<FileLock>(new FileLock(fd));
}

FileLock::~FileLock() { ::close(_fd); }

}  // namespace engine
