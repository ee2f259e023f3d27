#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// Writes one file from a background thread, always the newest contents handed to it, so that the
/// caller's thread never waits for the disk. A failed write is logged once and tried again every
/// retry interval until a write succeeds or newer contents arrive; the file on disk is never damaged
/// (WriteFileAtomically).
class FileWriter {
 public:
  FileWriter(std::string path, std::string backupPath);
  ~FileWriter();  ///< writes what is pending, then stops
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  /// Hands over the newest contents; an older pending one is dropped unwritten.
  void Submit(std::vector<std::uint8_t> contents);
  /// Returns once everything handed over so far has been written (or has failed). Safe from any thread.
  void Flush();
  /// Whether the latest finished write failed.
  bool lastWriteFailed() const;
  /// Why the latest finished write failed, empty when it succeeded.
  std::string lastWriteError() const;
  /// How long a failed write waits before it is tried again (2 s unless set).
  void SetRetryInterval(std::chrono::milliseconds interval);

 private:
  void Run();

  const std::string path_;
  const std::string backupPath_;
  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::optional<std::vector<std::uint8_t>> pending_;
  std::optional<std::vector<std::uint8_t>> retry_;  ///< the contents of a failed write, tried again
  std::chrono::milliseconds retryInterval_{2000};
  std::string error_;
  std::uint64_t submitted_ = 0;
  std::uint64_t finished_ = 0;
  bool failed_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
