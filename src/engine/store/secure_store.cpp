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

SecureStore::SecureStore(std::string path, std::string_view password, std::string_view salt)
    : path_(std::move(path)), key_(StoreKey::Derive(password, salt)) {
  std::string error;
  if (FileExists(path_)) {
    if (LoadFrom(path_, error)) {
      source_ = Source::File;
    } else {
      SetAside(path_, error);
    }
  }
  if (source_ == Source::Nothing && FileExists(backupPath())) {
    if (LoadFrom(backupPath(), error)) {
      source_ = Source::Backup;
      Log::Warning("[Store] Loaded the backup " + backupPath());
    } else {
      SetAside(backupPath(), error);
    }
  }
  writer_ = std::make_unique<FileWriter>(path_, backupPath());
}

SecureStore::~SecureStore() { writer_.reset(); }

bool SecureStore::LoadFrom(const std::string& file, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(file, bytes, error)) return false;
  auto decoded = StoreCodec::Decode(key_, bytes, error);
  if (!decoded) return false;
  contents_ = std::move(*decoded);
  return true;
}

void SecureStore::SetAside(const std::string& file, std::string_view reason) {
  std::string aside = MoveFileAside(file, TimeSuffix());
  Log::Error("[Store] " + file + " is unusable (" + std::string(reason) + "); " +
             (aside.empty() ? std::string("it could not be moved aside") : "kept aside as " + aside));
}

bool SecureStore::RejectLoadedFile(std::string_view reason) {
  contents_ = {};
  std::string error;
  if (source_ == Source::File) {
    SetAside(path_, reason);
    source_ = Source::Nothing;
    if (FileExists(backupPath())) {
      if (LoadFrom(backupPath(), error)) {
        source_ = Source::Backup;
        Log::Warning("[Store] Loaded the backup " + backupPath());
        return true;
      }
      SetAside(backupPath(), error);
    }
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
  std::vector<StoreCodec::SealedEntry> entries;
  entries.reserve(contents_.sealed.size());
  for (const auto& [name, sealed] : contents_.sealed) entries.push_back(sealed);
  writer_->Submit(StoreCodec::Assemble(entries));
}

void SecureStore::Flush() { writer_->Flush(); }

}  // namespace engine
