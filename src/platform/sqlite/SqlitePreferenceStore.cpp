#include "platform/sqlite/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <ctime>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/log/Log.h"
#include "platform/sqlite/PrefsFile.h"

namespace zf {
namespace fs = std::filesystem;

namespace {

// `excluded` is the row the INSERT tried to add. Type and value are replaced together, so a key
// that turns from int to string still passes readRow() on the next load.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
// Deleting a key without a row also ends in SQLITE_DONE, so erasing a key the file never held is
// no error.
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

// Only another program holds the lock for long (a backup, a database shell). The start waits
// longer for it, since a store that cannot open keeps nothing this session; a save waits less,
// since it holds up a frame and keeps its changes for the next save anyway.
constexpr int kOpenBusyTimeoutMs = 1500;
constexpr int kSaveBusyTimeoutMs = 500;

constexpr const char* kInUse = "the save file is in use by another program";

// SQLite finds a rollback journal by this name alone, so it has to follow the database's name
// exactly.
std::string journalOf(const std::string& path) {
  return path + "-journal";
}

// prefs.db.corrupt-<unix time>, with a counter when an earlier one of the same second exists.
std::string asideName(const std::string& path) {
  // If the name is taken, the loop tries the same name with -2, then -3 and so on. A rename could
  // otherwise replace an earlier copy.
  const std::string base = path + ".corrupt-" + std::to_string(std::time(nullptr));
  std::string name = base;
  std::error_code ec;
  // symlink_status() does not follow links, so a dangling link also counts as taken. The journal's
  // name must be free as well, because both files move.
  for (int n = 2; fs::exists(fs::symlink_status(name, ec)) ||
                  fs::exists(fs::symlink_status(journalOf(name), ec));
       ++n) {
    name = base + "-" + std::to_string(n);
  }
  return name;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : m_path(std::move(path)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::string& dataDir) {
  std::unique_ptr<SqlitePreferenceStore> store;
  try {
    store.reset(new SqlitePreferenceStore((fs::path(dataDir) / "prefs.db").string()));
    std::error_code ec;
    if (!dataDir.empty()) fs::create_directories(dataDir, ec);
    if (ec) {
      Log::error("preferences: cannot create the data folder " + dataDir + " (" + ec.message() +
                 "); keeping values in memory only");
      store->m_problem = "the data folder cannot be created";
      return store;
    }
    store->load();
  } catch (const std::exception& e) {
    // Whatever was loaded stays; without a connection the store is memory only.
    if (store) {
      store->m_db.reset();
      store->m_problem = "the save file cannot be used";
    }
    Log::error(std::string("preferences: cannot open ") + dataDir + ": " + e.what());
  }
  return store;
}

void SqlitePreferenceStore::load() {
  // Until the file is open and read, nothing this session changes will be kept.
  m_problem = "the save file cannot be used";
  sqlite::PrefsFile file = sqlite::openPrefsFile(m_path, kOpenBusyTimeoutMs);
  // The rows that read well in a file set aside: the session plays with them, and the fresh
  // file gets them at once.
  std::vector<Entry> kept;
  if (file.status == sqlite::PrefsFile::Status::Unreadable) {
    kept = std::move(file.entries);
    const bool moved = moveAside(file.problem, kept.size());
    if (moved) file = sqlite::openPrefsFile(m_path, kOpenBusyTimeoutMs);
    if (!moved || file.status != sqlite::PrefsFile::Status::Ok) {
      for (Entry& entry : kept)
        loadEntry(std::move(entry));
    }
    if (!moved) return;
  }
  if (file.status != sqlite::PrefsFile::Status::Ok) {
    // A store that opens later would save this session's values, read as defaults, over the
    // player's real ones: it stays in memory for the whole session.
    Log::error("preferences: cannot use " + m_path + " (" + file.problem +
               "); keeping values in memory only");
    if (file.locked) m_problem = kInUse;
    return;
  }
  m_problem.clear();
  m_db = std::move(file.db);
  sqlite3_busy_timeout(m_db.get(), kSaveBusyTimeoutMs);
  for (auto& entry : file.entries)
    loadEntry(std::move(entry));
  if (kept.empty()) return;
  for (Entry& entry : kept) {
    switch (entry.type) {
      case Type::Int:
        setInt(entry.key, entry.intValue);
        break;
      case Type::Float:
        setFloat(entry.key, entry.floatValue);
        break;
      case Type::String:
        setString(entry.key, std::move(entry.stringValue));
        break;
    }
  }
  commit();  // a failure keeps them as changes for the next save
}

bool SqlitePreferenceStore::moveAside(const std::string& problem, std::size_t kept) {
  const std::string aside = asideName(m_path);
  std::error_code ec;
  fs::rename(m_path, aside, ec);
  if (ec) {
    Log::error("preferences: " + m_path + " is unreadable (" + problem +
               ") and cannot be moved aside (" + ec.message() + "); keeping values in memory only");
    return false;
  }
  // A journal belongs to its database: keep the pair together, and never let a stale journal
  // be played into the fresh file.
  std::error_code journalEc;
  if (fs::exists(fs::symlink_status(journalOf(m_path), journalEc))) {
    fs::rename(journalOf(m_path), journalOf(aside), journalEc);
    if (journalEc) {
      Log::error("preferences: " + m_path + " is unreadable (" + problem + "); moved aside as " +
                 aside + " but its journal cannot be moved (" + journalEc.message() +
                 "); keeping values in memory only");
      return false;
    }
  }
  if (kept == 0) {
    Log::error("preferences: " + m_path + " is unreadable (" + problem + "); moved aside as " +
               aside + ", starting fresh");
  } else {
    Log::error("preferences: " + m_path + " holds what cannot be read (" + problem +
               "); moved aside as " + aside + ", keeping the " + std::to_string(kept) + " key" +
               (kept == 1 ? "" : "s") + " that read well");
  }
  return true;
}

bool SqlitePreferenceStore::commit() {
  if (!hasUnsavedChanges()) return true;
  if (!m_db) {
    Log::error("preferences: not saved, no usable file at " + m_path);
    return false;
  }
  std::string problem;
  try {
    problem = writeChanges();
  } catch (const std::bad_alloc&) {
    m_lastRc = SQLITE_NOMEM;
    problem = "out of memory";
  }
  if (!problem.empty()) {
    if (!sqlite3_get_autocommit(m_db.get())) sqlite::exec(m_db.get(), "ROLLBACK");
    Log::error("preferences: saving " + m_path + " failed (" + problem +
               "); the file keeps its previous values");
    switch (m_lastRc & 0xff) {
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
        m_problem = kInUse;
        break;
      case SQLITE_FULL:
        m_problem = "the disk is full";
        break;
      default:
        m_problem = "the last save failed";
    }
    return false;
  }
  markSaved();
  m_problem.clear();
  return true;
}

std::string SqlitePreferenceStore::writeChanges() {
  sqlite3* db = m_db.get();
  m_lastRc = SQLITE_OK;
  auto failed = [this, db](std::string_view what, int rc) {
    m_lastRc = rc;
    return std::string(what) + ": " + sqlite::errorText(db, rc);
  };

  // IMMEDIATE takes the write lock up front, so a busy file fails here and not halfway through.
  int rc = sqlite::exec(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return failed("cannot begin", rc);
  if (clearedSinceSave()) {
    rc = sqlite::exec(db, "DELETE FROM prefs");
    if (rc != SQLITE_OK) return failed("cannot delete all", rc);
  }

  sqlite::Statement upsert, erase;
  rc = upsert.prepare(db, kUpsert);
  if (rc != SQLITE_OK) return failed("cannot prepare", rc);
  rc = erase.prepare(db, kDelete);
  if (rc != SQLITE_OK) return failed("cannot prepare", rc);

  for (const std::string& key : changedSinceSave()) {
    const Entry* entry = find(key);
    sqlite::Statement& stmt = entry ? upsert : erase;
    // A failed bind keeps the previous row's value bound: never step after one.
    rc = stmt.bindText(1, key);
    if (rc == SQLITE_OK && entry) rc = upsert.bindText(2, typeName(entry->type));
    if (rc == SQLITE_OK && entry) {
      switch (entry->type) {
        case Type::Int:
          rc = upsert.bindInt(3, entry->intValue);
          break;
        case Type::Float:
          rc = upsert.bindDouble(3, entry->floatValue);
          break;
        case Type::String:
          rc = upsert.bindText(3, entry->stringValue);
          break;
      }
    }
    if (rc != SQLITE_OK) return failed("cannot bind", rc);
    rc = stmt.step();
    if (rc != SQLITE_DONE) return failed("cannot write", rc);
    stmt.reset();
  }

  rc = sqlite::exec(db, "COMMIT");
  if (rc != SQLITE_OK) return failed("cannot commit", rc);
  return {};
}

}  // namespace zf
