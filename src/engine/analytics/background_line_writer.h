#pragma once
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// Appends lines to a file on a thread of its own, so the caller never waits for the disk.
/// Destroying it writes every line given so far, then ends the thread.
class BackgroundLineWriter {
 public:
  /// The file and its folder are made on the first write when missing.
  explicit BackgroundLineWriter(std::filesystem::path file);
  ~BackgroundLineWriter();
  BackgroundLineWriter(const BackgroundLineWriter&) = delete;
  BackgroundLineWriter& operator=(const BackgroundLineWriter&) = delete;

  /// Queues one line (a newline is added); returns at once.
  void Append(std::string line);
  /// Waits until every line appended so far is in the file; for tests and shutdown.
  void Flush();

  const std::filesystem::path& file() const { return _file; }

 private:
  void Run();
  void WriteOut(std::vector<std::string>& lines);

  std::filesystem::path _file;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _written;
  std::vector<std::string> _queued;
  unsigned long _appended = 0;
  unsigned long _done = 0;
  bool _stopping = false;
  bool _failed = false;
  std::thread _thread;
};

}  // namespace engine
