#include "engine/analytics/background_line_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"

#ifdef __EMSCRIPTEN__
#include "engine/host/web/between_frames.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
// The browser build: the lines are written between frames, all that came since the last write at once.
BackgroundLineWriter::BackgroundLineWriter(std::filesystem::path file) : _file(std::move(file)) {}

BackgroundLineWriter::~BackgroundLineWriter() {
  web::CancelTasksOf(this);
  Flush();
}

void BackgroundLineWriter::Append(std::string line) {
  _queued.push_back(std::move(line));
  ++_appended;
  if (!web::HasTasksOf(this)) web::RunBetweenFrames(this, 0, [this] { Flush(); });
}

void BackgroundLineWriter::Flush() {
  if (_queued.empty()) return;
  std::vector<std::string> lines;
  lines.swap(_queued);
  WriteOut(lines);
  _done += lines.size();
  web::PersistSaves();
}
#else
BackgroundLineWriter::BackgroundLineWriter(std::filesystem::path file)
    : _file(std::move(file)), _thread([this] { Run(); }) {}

BackgroundLineWriter::~BackgroundLineWriter() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  _thread.join();
}

void BackgroundLineWriter::Append(std::string line) {
  {
    std::lock_guard lock(_mutex);
    _queued.push_back(std::move(line));
    ++_appended;
  }
  _wake.notify_one();
}

void BackgroundLineWriter::Flush() {
  std::unique_lock lock(_mutex);
  unsigned long target = _appended;
  _written.wait(lock, [&] { return _done >= target; });
}

void BackgroundLineWriter::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stopping || !_queued.empty(); });
    if (_queued.empty() && _stopping) break;
    std::vector<std::string> lines;
    lines.swap(_queued);
    lock.unlock();
    WriteOut(lines);
    lock.lock();
    _done += lines.size();
    _written.notify_all();
  }
}

#endif

void BackgroundLineWriter::WriteOut(std::vector<std::string>& lines) {
  std::string chunk;
  for (auto& line : lines) {
    chunk += line;
    chunk += '\n';
  }
  std::error_code error;
  if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), error);
  // Private to the player like the save, and never written through a link planted at its name. Only
  // into a plain file: a FIFO would hold the writer, and the game's end with it, until someone reads.
  int out = ::open(_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  bool ok = out >= 0;
  std::string why = ok ? std::string() : std::strerror(errno);
  struct stat st {};
  if (ok ? ::fstat(out, &st) == 0 && !S_ISREG(st.st_mode) : ::stat(_file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    ok = false;
    why = "it is not a regular file but " + FileKind(st.st_mode);
  }
  for (std::size_t done = 0; ok && done < chunk.size();) {
    ssize_t n = ::write(out, chunk.data() + done, chunk.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      why = std::strerror(errno);
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  if (out >= 0 && ::close(out) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  // Say so once: a full or read-only disk would otherwise fill the log with one line per event.
  if (!ok && !_failed) Log::Warning("Cannot write " + _file.string() + ": " + why);
  _failed = !ok;
}

}  // namespace engine
