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

  // Opens the file at `path`, creating it (and its folder) when missing. A store that fails
  // its integrity check, a file that is not a store, a table of another shape, a folder or a
  // link to nothing in its place is damaged: it is moved aside (its name gets ".damaged-N"),
  // logged as an error, and a new store starts with what could still be read of it (each
  // key's newest value). A file that cannot be opened for another reason (held by another
  // copy of the game, say) is left alone: the store starts empty and cannot save.
  // An empty path gives a store that lives in memory only. Read-only, the store only reads
  // what is there (of a damaged one, what can be read): it creates, moves and writes
  // nothing, and cannot save.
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
  // Each gives an SQLite result code. Check also names any damage it finds in `damage`.
  int OpenFile();
  int Check(std::string& damage);
  int ReadRows();
  // What can still be read of a damaged store.
  std::map<std::string, Value> Salvage();
  void Close();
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
