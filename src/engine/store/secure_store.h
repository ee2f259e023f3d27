#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/file_writer.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_codec.h"

namespace engine {

/// The encrypted preferences store: one file of sealed keys and values (StoreCodec), read when it opens
/// and rewritten whole on every change by a background writer, the previous file kept as "<file>.bak".
/// A file that cannot be opened is renamed aside with a ".bad-<time>" suffix and the backup is used.
class SecureStore : public KeyValueStore {
 public:
  /// Where the contents came from when the store opened.
  enum class Source { Nothing, File, Backup };

  /// Derives the key and reads `path` (or its backup). Never throws for a bad file.
  SecureStore(std::string path, std::string_view password, std::string_view salt);
  ~SecureStore() override;  ///< writes what is pending

  bool HasKey(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;
  /// Seals the entry on the calling thread and hands the file to the writer.
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;

  /// Puts the file the contents were read from aside, as unusable (`reason` is logged), and falls back
  /// to the backup when that was not it already. True when the backup's contents are now loaded.
  bool RejectLoadedFile(std::string_view reason);

  /// Returns once every change so far is on disk (or failed to be written). Safe from any thread.
  void Flush();
  bool lastWriteFailed() const { return writer_->lastWriteFailed(); }

  Source source() const { return source_; }
  const std::string& path() const { return path_; }
  std::string backupPath() const { return path_ + ".bak"; }

 private:
  bool LoadFrom(const std::string& file, std::string& error);
  void SetAside(const std::string& file, std::string_view reason);
  void Submit();

  std::string path_;
  StoreKey key_;
  StoreCodec::Decoded contents_;
  Source source_ = Source::Nothing;
  std::unique_ptr<FileWriter> writer_;
};

}  // namespace engine
