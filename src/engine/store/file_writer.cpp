#include "engine/store/file_writer.h"

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"

namespace engine {

FileWriter::FileWriter(std::string path, std::string backupPath)
    : path_(std::move(path)), backupPath_(std::move(backupPath)), thread_([this] { Run(); }) {}

FileWriter::~FileWriter() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void FileWriter::Submit(std::vector<std::uint8_t> contents) {
  {
    std::lock_guard guard(lock_);
    pending_ = std::move(contents);
    ++submitted_;
  }
  wake_.notify_all();
}

void FileWriter::Flush() {
  std::unique_lock guard(lock_);
  std::uint64_t target = submitted_;
  done_.wait(guard, [&] { return finished_ >= target; });
}

bool FileWriter::lastWriteFailed() const {
  std::lock_guard guard(lock_);
  return failed_;
}

std::string FileWriter::lastWriteError() const {
  std::lock_guard guard(lock_);
  return error_;
}

void FileWriter::SetRetryInterval(std::chrono::milliseconds interval) {
  {
    std::lock_guard guard(lock_);
    retryInterval_ = interval;
  }
  wake_.notify_all();
}

void FileWriter::Run() {
  std::unique_lock guard(lock_);
  for (;;) {
    if (retry_ && !stopping_) {
      wake_.wait_for(guard, retryInterval_, [&] { return pending_ || stopping_; });
    } else {
      wake_.wait(guard, [&] { return pending_ || stopping_; });
    }
    // At the stop, a failed write gets one last try.
    if (!pending_ && !retry_) return;
    bool fresh = pending_.has_value();
    std::vector<std::uint8_t> contents = fresh ? std::move(*pending_) : std::move(*retry_);
    pending_.reset();
    retry_.reset();
    std::uint64_t generation = submitted_;
    bool wasFailing = failed_;
    guard.unlock();
    std::string error;
    bool ok = WriteFileAtomically(path_, contents, backupPath_, error);
    // Once per spell of failures: a read-only or full disk would otherwise log every retry.
    if (!ok && !wasFailing)
      Log::Error("[Store] Save not written (" + error + "); the game goes on and tries again at the next save");
    if (ok && wasFailing) Log::Info("[Store] Saved again after the failed writes");
    guard.lock();
    failed_ = !ok;
    error_ = ok ? std::string() : error;
    if (!ok && !pending_) retry_ = std::move(contents);
    if (fresh) finished_ = generation;
    done_.notify_all();
    if (stopping_ && !pending_ && (ok || !fresh)) return;
  }
}

}  // namespace engine
