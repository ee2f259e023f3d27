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

void FileWriter::Run() {
  std::unique_lock guard(lock_);
  for (;;) {
    wake_.wait(guard, [&] { return pending_ || stopping_; });
    if (!pending_) return;
    std::vector<std::uint8_t> contents = std::move(*pending_);
    pending_.reset();
    std::uint64_t generation = submitted_;
    guard.unlock();
    std::string error;
    bool ok = WriteFileAtomically(path_, contents, backupPath_, error);
    if (!ok)
      Log::Error("[Store] Save not written (" + error + "); the game goes on and tries again at the next save");
    guard.lock();
    failed_ = !ok;
    finished_ = generation;
    done_.notify_all();
  }
}

}  // namespace engine
