#include "platform/prefs/preference_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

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

// Owns one prepared statement. If preparing fails, stmt stays null, which the bool test reports
// and sqlite3_finalize accepts. It has to go out of scope before the connection is closed, because
// sqlite3_close refuses while statements are open.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  explicit operator bool() const { return stmt != nullptr; }
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

// Why `path` cannot hold a store although something is there (a folder, a link that leads
// nowhere); empty when it can.
std::string NotAStoreFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return {};
  const std::filesystem::file_status target = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(target)) return "a link to nothing";
  if (std::filesystem::is_directory(target)) return "a folder";
  return {};
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path path, Access access)
    : path_(std::move(path)), access_(access) {
  const bool readOnly = access_ == Access::ReadOnly;
  if (readOnly && !path_.empty() && !std::filesystem::exists(path_)) return;  // nothing stored
  std::string damage = path_.empty() ? std::string() : NotAStoreFile(path_);
  if (damage.empty()) {
    int rc = OpenFile();
    if (rc == SQLITE_OK) rc = Check(damage);
    if (rc == SQLITE_OK && damage.empty()) rc = ReadRows();
    if (rc == SQLITE_OK && damage.empty()) return;
    if (damage.empty() && (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT)) damage = sqlite3_errstr(rc);
    if (damage.empty()) {
      // Locked by another copy of the game, unreadable for now: leave the file alone.
      Close();
      values_.clear();
      unreadable_ = true;
      if (readOnly) {
        Log::Error("preference store {} cannot be read ({})", path_.string(), sqlite3_errstr(rc));
      } else {
        Log::Error("preference store {} cannot be opened ({}); nothing will be saved this run",
                   path_.string(), sqlite3_errstr(rc));
      }
      return;
    }
  }
  // Damaged: what can still be read is taken, and nothing is ever written on top of it.
  values_ = db_ ? Salvage() : std::map<std::string, Value>();
  Close();
  if (readOnly) {
    unreadable_ = true;
    Log::Error("preference store {} cannot be read: it is damaged ({}); {} value(s) could be "
               "recovered",
               path_.string(), damage, values_.size());
    return;
  }
  // The file is kept for the player's sake and a new store holds what was recovered.
  std::error_code ec;
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    aside = path_;
    aside += ".damaged-" + std::to_string(n);
    if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) break;
  }
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    Log::Error("preference store {} is damaged ({}) and cannot be moved aside ({}); nothing will "
               "be saved this run",
               path_.string(), damage, ec.message());
    return;
  }
  Log::Error("preference store {} is damaged ({}); kept as {}, {} value(s) recovered into a new one",
             path_.string(), damage, aside.string(), values_.size());
  std::string fresh;
  if (OpenFile() != SQLITE_OK || Check(fresh) != SQLITE_OK || !fresh.empty()) {
    Close();
    Log::Error("preference store {} cannot be created", path_.string());
    return;
  }
  for (const auto& [key, value] : values_) dirty_.insert(key);
  Save();
}

PreferenceStore::~PreferenceStore() {
  Close();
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
  if (!readOnly && (!Exec("PRAGMA journal_mode=DELETE") || !Exec("PRAGMA synchronous=FULL")))
    return sqlite3_errcode(db_);
  if (!inMemory && !readOnly) KeepPrivate();
  return SQLITE_OK;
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

int PreferenceStore::Check(std::string& damage) {
  // The whole check, not the quick one: a key damaged in its row but not in the key index (or
  // the other way round) passes the quick one and would be read as missing, then saved over.
  // It costs about half a millisecond once per start on the game's store of three pages.
  {
    Statement check(db_, "PRAGMA integrity_check(1)");
    if (!check) return sqlite3_errcode(db_);
    const int rc = sqlite3_step(check.stmt);
    if (rc != SQLITE_ROW) return rc;
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
    const std::string text = verdict ? verdict : "";
    if (text != "ok") {
      damage = text;
      return SQLITE_OK;
    }
  }
  // The table the game writes, with its key as the primary key: a table of another shape
  // would refuse every save, or keep a key twice.
  Statement columns(db_, "SELECT name, pk FROM pragma_table_info('prefs')");
  if (!columns) return sqlite3_errcode(db_);
  std::vector<std::string> names;
  bool keyIsPrimary = false;
  int rc;
  while ((rc = sqlite3_step(columns.stmt)) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.stmt, 0));
    names.emplace_back(name ? name : "");
    if (names.back() == "key") keyIsPrimary = sqlite3_column_int(columns.stmt, 1) == 1;
  }
  if (rc != SQLITE_DONE) return rc;
  if (names.empty()) {
    if (access_ == Access::ReadOnly) return SQLITE_OK;
    if (!Exec(kSchema)) return sqlite3_errcode(db_);
    if (!path_.empty()) KeepPrivate();  // the file is only now made
    return SQLITE_OK;
  }
  if (names != std::vector<std::string>{"key", "type", "value"} || !keyIsPrimary)
    damage = fmt::format("its table has the columns {}", fmt::join(names, ", "));
  return SQLITE_OK;
}

int PreferenceStore::ReadRows() {
  Statement select(db_, "SELECT key, type, value FROM prefs");
  if (!select) {
    // A read-only look at a file that has no table yet finds nothing.
    const int rc = sqlite3_errcode(db_);
    return access_ == Access::ReadOnly && rc == SQLITE_ERROR ? SQLITE_OK : rc;
  }
  int keyless = 0;
  int rc;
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
      default:
        values_[key] = ColumnText(select.stmt, 2);
    }
  }
  if (keyless > 0)
    Log::Warning("preference store {}: {} row(s) without a key skipped", path_.string(), keyless);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::map<std::string, PreferenceStore::Value> PreferenceStore::Salvage() {
  // Each key's newest row: a save replaces a row by one with a larger row id.
  struct Found {
    sqlite3_int64 row;
    Value value;
  };
  std::map<std::string, Found> found;
  // A value's type is read from how it is stored, since the type column may be what is damaged.
  const auto keep = [&found](const std::string& key, sqlite3_int64 row, sqlite3_stmt* stmt,
                             int column) {
    Value value;
    switch (sqlite3_column_type(stmt, column)) {
      case SQLITE_INTEGER:
        value = sqlite3_column_int(stmt, column);
        break;
      case SQLITE_FLOAT:
        value = static_cast<float>(sqlite3_column_double(stmt, column));
        break;
      case SQLITE_NULL:
        return;
      default:
        value = ColumnText(stmt, column);
    }
    auto it = found.find(key);
    if (it == found.end() || it->second.row < row) found[key] = Found{row, std::move(value)};
  };
  // The rows as the table holds them, as far as its pages can be read.
  {
    Statement rows(db_, "SELECT rowid, key, value FROM prefs NOT INDEXED");
    while (rows && sqlite3_step(rows.stmt) == SQLITE_ROW)
      if (sqlite3_column_type(rows.stmt, 1) != SQLITE_NULL)
        keep(ColumnText(rows.stmt, 1), sqlite3_column_int64(rows.stmt, 0), rows.stmt, 2);
  }
  // The keys as the key index holds them, each with its row's value: a row whose key is
  // damaged is found by the index's copy of it. Where the two copies differ either may be the
  // damaged one, so the value is kept under both.
  std::vector<std::pair<std::string, sqlite3_int64>> indexed;
  {
    Statement index(db_, "SELECT key, rowid FROM prefs INDEXED BY sqlite_autoindex_prefs_1");
    while (index && sqlite3_step(index.stmt) == SQLITE_ROW)
      if (sqlite3_column_type(index.stmt, 0) != SQLITE_NULL)
        indexed.emplace_back(ColumnText(index.stmt, 0), sqlite3_column_int64(index.stmt, 1));
  }
  Statement lookup(db_, "SELECT value FROM prefs WHERE rowid = ?");
  for (const auto& [key, row] : indexed) {
    if (!lookup) break;
    sqlite3_reset(lookup.stmt);
    sqlite3_bind_int64(lookup.stmt, 1, row);
    if (sqlite3_step(lookup.stmt) == SQLITE_ROW) keep(key, row, lookup.stmt, 0);
  }
  std::map<std::string, Value> values;
  for (auto& [key, f] : found) values.emplace(key, std::move(f.value));
  return values;
}

void PreferenceStore::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool PreferenceStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  Log::Error("preference store {}: {}", path_.string(), error ? error : "unknown error");
  sqlite3_free(error);
  return false;
}

// The key is marked even when the value is the same as before, so it is written again at the next
// save.
void PreferenceStore::Set(const std::string& key, Value value) {
  values_[key] = std::move(value);
  dirty_.insert(key);
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // No conversion between types: a key holding the float 2.0 gives the fallback here, not 2.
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
  // fmt writes the shortest text that reads back as the same float, so 0.1f gives 0.1.
  if (auto* f = std::get_if<float>(&v)) return fmt::format("{}", *f);
  return std::get<std::string>(v);
}

const PreferenceStore::Value* PreferenceStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  // A key that is not in the map needs no mark: either the file has no such row, or an earlier
  // delete or clear has already been noted.
  if (values_.erase(key) > 0) dirty_.insert(key);
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  // Marks made earlier are covered by clearing the whole table; keys set from now on are marked
  // anew.
  dirty_.clear();
  clearAll_ = true;
}

bool PreferenceStore::Save() {
  lastSaveFailed_ = !WriteChanges();
  return !lastSaveFailed_;
}

bool PreferenceStore::WriteChanges() {
  // Comes before the check for changes, so a store that cannot write reports failure even with
  // nothing to save.
  if (!db_ || access_ == Access::ReadOnly) return false;
  if (!hasUnsavedChanges()) return true;
  // IMMEDIATE takes the write lock at the start, so a competing writer is met here and not halfway
  // through the rows.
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
    // A marked key that is no longer in the map was deleted, so its row is erased; otherwise the
    // row is inserted or replaced.
    auto it = values_.find(key);
    sqlite3_stmt* stmt = it == values_.end() ? erase.stmt : upsert.stmt;
    // The statement may have been stepped for an earlier key, and SQLite refuses new bindings
    // until it is reset.
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (it != values_.end()) {
      const Value& v = it->second;
      // The index in Value is the stored type, so reordering the variant's alternatives would
      // misread existing files.
      sqlite3_bind_int(stmt, 2, static_cast<int>(v.index()));
      if (auto* i = std::get_if<int>(&v)) sqlite3_bind_int(stmt, 3, *i);
      if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(stmt, 3, *f);
      if (auto* s = std::get_if<std::string>(&v))
        sqlite3_bind_text(stmt, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    }
    ok = sqlite3_step(stmt) == SQLITE_DONE;
  }
  if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  // The marks are dropped only after the commit, so a failed save leaves them for the next try.
  if (ok) {
    dirty_.clear();
    clearAll_ = false;
    return true;
  }
  // One line says why; the rollback (when SQLite has not already made it) is no second fault.
  Log::Error("preference store {}: save failed: {}", path_.string(), sqlite3_errmsg(db_));
  // Autocommit is off only while a transaction is open, so nothing is rolled back when BEGIN
  // itself failed. The error is logged first because another statement would replace SQLite's
  // message.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

std::vector<std::pair<std::string, std::string>> PreferenceStore::Dump() const {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& [key, value] : values_) rows.emplace_back(key, ValueText(value));
  return rows;
}

}  // namespace platform
