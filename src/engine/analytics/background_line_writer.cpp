#include "engine/analytics/background_line_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

BackgroundLineWriter::BackgroundLineWriter(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { Run(); }) {}

BackgroundLineWriter::~BackgroundLineWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void BackgroundLineWriter::Append(std::string line) {
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(line));
    ++appended_;
  }
  wake_.notify_one();
}

void BackgroundLineWriter::Flush() {
  std::unique_lock lock(mutex_);
  unsigned long target = appended_;
  written_.wait(lock, [&] { return done_ >= target; });
}

void BackgroundLineWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (queued_.empty() && stopping_) break;
    std::vector<std::string> lines;
    lines.swap(queued_);
    lock.unlock();
    WriteOut(lines);
    lock.lock();
    done_ += lines.size();
    written_.notify_all();
  }
}

void BackgroundLineWriter::WriteOut(std::vector<std::string>& lines) {
  std::string chunk;
  for (auto& line : lines) {
    chunk += line;
    chunk += '\n';
  }
  std::error_code error;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
  // Private to the player like the save, and never written through a link planted at its name.
  int out = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool ok = out >= 0;
  for (std::size_t done = 0; ok && done < chunk.size();) {
    ssize_t n = ::write(out, chunk.data() + done, chunk.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  if (out >= 0 && ::close(out) != 0) ok = false;
  // Say so once: a full or read-only disk would otherwise fill the log with one line per event.
  if (!ok && !failed_) Log::Warning("Cannot write " + file_.string() + ": " + std::strerror(errno));
  failed_ = !ok;
}

}  // namespace engine
