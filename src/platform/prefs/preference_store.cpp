#include "platform/prefs/preference_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/private_folder.h"
#include "platform/log/log.h"

namespace platform {
namespace {

// Values keep their type: 0 int, 1 float, 2 text.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, "
    "value NOT NULL)";

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  explicit operator bool() const { return stmt != nullptr; }
};

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path path, Access access)
    : path_(std::move(path)), access_(access) {
  const bool readOnly = access_ == Access::ReadOnly;
  if (readOnly && !path_.empty() && !std::filesystem::exists(path_)) return;  // nothing stored
  const int rc = OpenFile();
  if (rc == SQLITE_OK) return;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  values_.clear();
  if (readOnly) {
    unreadable_ = true;
    Log::Error("preference store {} cannot be read ({})", path_.string(), sqlite3_errstr(rc));
    return;
  }
  if (rc != SQLITE_NOTADB && rc != SQLITE_CORRUPT) {
    // Locked by another copy of the game, unreadable for now: leave the file alone.
    unreadable_ = true;
    Log::Error("preference store {} cannot be opened ({}); nothing will be saved this run",
               path_.string(), sqlite3_errstr(rc));
    return;
  }
  // Not a store we can read: keep the file for the player's sake and start afresh.
  std::error_code ec;
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    aside = path_;
    aside += ".damaged-" + std::to_string(n);
    if (!std::filesystem::exists(aside)) break;
  }
  std::filesystem::rename(path_, aside, ec);
  Log::Error("preference store {} could not be read; kept as {} and started empty", path_.string(),
             aside.string());
  if (OpenFile() != SQLITE_OK) {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    Log::Error("preference store {} cannot be created", path_.string());
  }
}

PreferenceStore::~PreferenceStore() {
  if (db_) sqlite3_close(db_);
}

int PreferenceStore::OpenFile() {
  const bool inMemory = path_.empty();
  const bool readOnly = access_ == Access::ReadOnly;
  if (!inMemory && !readOnly) {
    std::string error;
    if (!path_.parent_path().empty() && !MakePrivateFolder(path_.parent_path(), error))
      Log::Error("{}", error);
    DropJournalLink();
  }
  const std::string name = inMemory ? ":memory:" : path_.string();
  // A link in the store's place is refused, not followed.
  int rc = sqlite3_open_v2(
      name.c_str(), &db_,
      SQLITE_OPEN_NOFOLLOW |
          (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE),
      nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_busy_timeout(db_, 2000);
  // A rollback journal with full syncs: a commit is all or nothing, even across a kill.
  if (!readOnly &&
      (!Exec("PRAGMA journal_mode=DELETE") || !Exec("PRAGMA synchronous=FULL") || !Exec(kSchema)))
    return sqlite3_errcode(db_);
  if (!inMemory && !readOnly) KeepPrivate();
  Statement select(db_, "SELECT key, type, value FROM prefs");
  if (!select) return sqlite3_errcode(db_);
  int keyless = 0;
  while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
    // A row written by something else may have no key: there is nothing to look it up by.
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
    if (!keyText) {
      ++keyless;
      continue;
    }
    std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(select.stmt, 0)));
    switch (sqlite3_column_int(select.stmt, 1)) {
      case 0:
        values_[key] = sqlite3_column_int(select.stmt, 2);
        break;
      case 1:
        values_[key] = static_cast<float>(sqlite3_column_double(select.stmt, 2));
        break;
      default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 2));
        values_[key] =
            text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(select.stmt, 2)))
                 : std::string();
      }
    }
  }
  if (keyless > 0)
    Log::Warning("preference store {}: {} row(s) without a key skipped", path_.string(), keyless);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void PreferenceStore::DropJournalLink() const {
  // SQLite keeps its rollback journal beside the store under a fixed name and will not open it
  // through a link: a link there would fail every save. The data folder is its owner's alone, so
  // only that owner can have left one; it is no journal, and goes.
  std::filesystem::path journal = path_;
  journal += "-journal";
  std::error_code ec;
  if (!std::filesystem::is_symlink(journal, ec)) return;
  Log::Warning("{} is a link, not a journal: removed", journal.string());
  std::filesystem::remove(journal, ec);
}

void PreferenceStore::KeepPrivate() const {
  // SQLite makes a new store readable by all, whatever the umask; its journal then copies the
  // store's mode. The store's descriptor is SQLite's own: the file is opened again, not
  // following a link, to change it.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  struct stat file {};
  if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && (file.st_mode & 077) != 0 &&
      ::fchmod(fd, file.st_mode & 0700) != 0)
    Log::Warning("{} stays readable by others: {}", path_.string(), std::strerror(errno));
  ::close(fd);
}

bool PreferenceStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  Log::Error("preference store {}: {}", path_.string(), error ? error : "unknown error");
  sqlite3_free(error);
  return false;
}

void PreferenceStore::Set(const std::string& key, Value value) {
  values_[key] = std::move(value);
  dirty_.insert(key);
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

std::string PreferenceStore::ValueText(const Value& v) {
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) return fmt::format("{}", *f);
  return std::get<std::string>(v);
}

const PreferenceStore::Value* PreferenceStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) dirty_.insert(key);
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  clearAll_ = true;
}

bool PreferenceStore::Save() {
  lastSaveFailed_ = !WriteChanges();
  return !lastSaveFailed_;
}

bool PreferenceStore::WriteChanges() {
  if (!db_ || access_ == Access::ReadOnly) return false;
  if (!hasUnsavedChanges()) return true;
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok && clearAll_)
    ok = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
  Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)");
  Statement erase(db_, "DELETE FROM prefs WHERE key = ?");
  ok = ok && upsert && erase;
  // With clearAll_, every key still present was set after the clear.
  std::set<std::string> keys = dirty_;
  if (clearAll_)
    for (const auto& [key, value] : values_) keys.insert(key);
  for (const std::string& key : keys) {
    if (!ok) break;
    auto it = values_.find(key);
    sqlite3_stmt* stmt = it == values_.end() ? erase.stmt : upsert.stmt;
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (it != values_.end()) {
      const Value& v = it->second;
      sqlite3_bind_int(stmt, 2, static_cast<int>(v.index()));
      if (auto* i = std::get_if<int>(&v)) sqlite3_bind_int(stmt, 3, *i);
      if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(stmt, 3, *f);
      if (auto* s = std::get_if<std::string>(&v))
        sqlite3_bind_text(stmt, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    }
    ok = sqlite3_step(stmt) == SQLITE_DONE;
  }
  if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok) {
    dirty_.clear();
    clearAll_ = false;
    return true;
  }
  // One line says why; the rollback (when SQLite has not already made it) is no second fault.
  Log::Error("preference store {}: save failed: {}", path_.string(), sqlite3_errmsg(db_));
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

std::vector<std::pair<std::string, std::string>> PreferenceStore::Dump() const {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& [key, value] : values_) rows.emplace_back(key, ValueText(value));
  return rows;
}

}  // namespace platform
