#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace platform {

// The key-value preference store: int, float and text values by key, kept in memory and
// written to an SQLite file when Save is called. A save is one transaction, so a process
// killed during it leaves the file as it was before the save or after it.
class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;

  // Opens the file at `path`, creating it (and its folder) when missing. A file that is not a
  // store (or a damaged one) is moved aside (its name gets ".damaged-N") and logged as an
  // error, and the store starts empty. A file that cannot be opened for another reason (held
  // by another copy of the game, say) is left alone: the store starts empty and cannot save.
  // An empty path gives a store that lives in memory only. Read-only, the store only reads
  // what is there: it creates, moves and writes nothing, and cannot save.
  enum class Access { ReadWrite, ReadOnly };
  explicit PreferenceStore(std::filesystem::path path, Access access = Access::ReadWrite);
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  ~PreferenceStore();

  void SetInt(const std::string& key, int value) { Set(key, value); }
  void SetFloat(const std::string& key, float value) { Set(key, value); }
  void SetString(const std::string& key, const std::string& value) { Set(key, value); }
  // A key that is missing or holds another type gives `fallback`.
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
  // The value under `key` whatever its type; null when missing.
  const Value* Find(const std::string& key) const;
  // A value as text, as --dump-prefs prints it.
  static std::string ValueText(const Value& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes every change since the last save in one transaction. False (and an error in the
  // log) when the file could not be written; the changes stay pending for the next save.
  bool Save();
  bool hasUnsavedChanges() const { return !dirty_.empty() || clearAll_; }
  // The most recent Save did not reach the file (or the file could not be opened at all).
  bool lastSaveFailed() const { return lastSaveFailed_; }
  const std::filesystem::path& path() const { return path_; }
  // A file was there but could not be read (so the store holds none of it).
  bool unreadable() const { return unreadable_; }
  // Every key with its value as text, sorted by key (for --dump-prefs and tests).
  std::vector<std::pair<std::string, std::string>> Dump() const;

 private:
  void Set(const std::string& key, Value value);
  int OpenFile();  // an SQLite result code
  bool WriteChanges();
  bool Exec(const char* sql);
  void DropJournalLink() const;
  void KeepPrivate() const;

  std::filesystem::path path_;
  Access access_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value> values_;
  std::set<std::string> dirty_;  // keys changed or deleted since the last save
  bool clearAll_ = false;
  bool lastSaveFailed_ = false;
  bool unreadable_ = false;
};

}  // namespace platform
