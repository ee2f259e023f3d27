#include "engine/store/secure_store.h"

#include <ctime>

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"

namespace engine {
namespace {

std::string TimeSuffix() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, ".bad-%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

struct SecureStore::Attempt {
  bool exists = false;
  std::optional<StoreCodec::Decoded> decoded;
  StoreCodec::Failure failure = StoreCodec::Failure::Damaged;
  std::string error;
  /// Sound but not ours to read: another key or a newer format.
  bool foreign() const { return exists && !decoded && failure != StoreCodec::Failure::Damaged; }
  bool damaged() const { return exists && !decoded && failure == StoreCodec::Failure::Damaged; }
};

SecureStore::SecureStore(std::string path, std::string_view password, std::string_view salt, Access access)
    : path_(std::move(path)), key_(StoreKey::Derive(password, salt)), access_(access) {
  if (path_.empty()) {
    refusal_ = "there is no data folder to keep the save in";
    return;
  }
  if (access_ == Access::Exclusive) {
    FileLock::Result result;
    std::string error;
    lock_ = FileLock::TryAcquire(path_ + ".lock", result, error);
    if (result == FileLock::Result::Busy) {
      auto slash = path_.find_last_of('/');
      refusal_ = "another game is running on the data folder " +
                 (slash == std::string::npos ? std::string(".") : path_.substr(0, slash)) +
                 "; only one game at a time may use it";
      return;
    }
    // A folder that cannot hold the lock cannot hold a save either; the writer says so.
    if (result == FileLock::Result::Unavailable) Log::Warning("[Store] Playing without the folder's lock (" + error + ")");
    // Only the lock's holder may tidy up: another writer's temporary could still be in use.
    if (lock_) RemoveStaleTemporaries(path_);
  }

  Attempt main = Read(path_);
  if (main.decoded) {
    contents_ = std::move(*main.decoded);
    source_ = Source::File;
  } else {
    Attempt backup = Read(backupPath());
    auto refuse = [&](const Attempt& attempt, const std::string& file) {
      refusal_ = "cannot open the save " + file + ": " + attempt.error + "; every file is left as it is";
    };
    // A backup that opens proves the key right: then the newest file is damaged, whatever it looks like.
    if (main.foreign() && main.failure == StoreCodec::Failure::Newer) {
      refuse(main, path_);
    } else if (backup.decoded) {
      if (main.exists) SetAside(path_, main.error);
      contents_ = std::move(*backup.decoded);
      source_ = Source::Backup;
      Log::Warning("[Store] Loaded the backup " + backupPath());
    } else if (main.foreign()) {
      refuse(main, path_);
    } else if (backup.foreign()) {
      refuse(backup, backupPath());
    } else {
      if (main.damaged()) SetAside(path_, main.error);
      if (backup.damaged()) SetAside(backupPath(), backup.error);
    }
  }
  if (refused()) {
    lock_.reset();
    return;
  }
  if (access_ != Access::ReadOnly) writer_ = std::make_unique<FileWriter>(path_, backupPath());
}

SecureStore::~SecureStore() { writer_.reset(); }

SecureStore::Attempt SecureStore::Read(const std::string& file) {
  Attempt attempt;
  attempt.exists = FileExists(file);
  if (!attempt.exists) return attempt;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(file, bytes, attempt.error)) return attempt;
  attempt.decoded = StoreCodec::Decode(key_, bytes, attempt.error, &attempt.failure);
  return attempt;
}

void SecureStore::SetAside(const std::string& file, std::string_view reason) {
  if (access_ == Access::ReadOnly) {
    Log::Error("[Store] " + file + " is unusable (" + std::string(reason) + "); left in place");
    return;
  }
  std::string aside = MoveFileAside(file, TimeSuffix());
  Log::Error("[Store] " + file + " is unusable (" + std::string(reason) + "); " +
             (aside.empty() ? std::string("it could not be moved aside") : "kept aside as " + aside));
}

bool SecureStore::RejectLoadedFile(std::string_view reason) {
  if (refused()) return false;
  contents_ = {};
  if (source_ == Source::File) {
    SetAside(path_, reason);
    source_ = Source::Nothing;
    Attempt backup = Read(backupPath());
    if (backup.decoded) {
      contents_ = std::move(*backup.decoded);
      source_ = Source::Backup;
      Log::Warning("[Store] Loaded the backup " + backupPath());
      return true;
    }
    if (backup.damaged()) SetAside(backupPath(), backup.error);
    return false;
  }
  if (source_ == Source::Backup) SetAside(backupPath(), reason);
  source_ = Source::Nothing;
  return false;
}

bool SecureStore::HasKey(std::string_view key) const { return contents_.values.find(key) != contents_.values.end(); }

std::string SecureStore::GetString(std::string_view key) const {
  auto it = contents_.values.find(key);
  return it == contents_.values.end() ? std::string() : it->second;
}

void SecureStore::SetString(std::string_view key, std::string_view value) {
  std::string name(key);
  contents_.sealed[name] = StoreCodec::Seal(key_, name, value);
  contents_.values[name] = std::string(value);
  Submit();
}

void SecureStore::DeleteKey(std::string_view key) {
  auto it = contents_.values.find(key);
  if (it == contents_.values.end()) return;
  contents_.values.erase(it);
  contents_.sealed.erase(contents_.sealed.find(key));
  Submit();
}

void SecureStore::Submit() {
  if (!writer_) return;
  std::vector<StoreCodec::SealedEntry> entries;
  entries.reserve(contents_.sealed.size());
  for (const auto& [name, sealed] : contents_.sealed) entries.push_back(sealed);
  writer_->Submit(StoreCodec::Assemble(key_, entries));
}

void SecureStore::Flush() {
  if (writer_) writer_->Flush();
}

}  // namespace engine
