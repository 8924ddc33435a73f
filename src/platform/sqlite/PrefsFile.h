#pragma once
// Opening prefs.db and checking it before anything is trusted: connection settings, the one
// expected table, and every row against its type; what fails is told apart from what reads well.
// The only change it makes to a file is creating the table in an empty database (and SQLite's own
// rollback of an interrupted save).
#include <string>
#include <vector>

#include "core/services/PreferenceStore.h"
#include "platform/sqlite/SqliteStatement.h"

namespace zf::sqlite {

// The schema as created; also what a file must hold to be accepted.
inline constexpr const char* kPrefsSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)";

struct PrefsFile {
  enum class Status {
    Ok,           // db is open and configured, entries hold every row
    Unreadable,   // the file exists but is not a usable prefs database: move it aside
    Unavailable,  // the file could not be used for another reason (locked, disk full...)
  };
  // Unreadable also when the file is sound but holds something it should not (a row that fails
  // its checks, another table or column): then `entries` holds the rows that read well, for
  // the store to carry over, and `problem` names the others.
  Status status = Status::Unavailable;
  std::string problem;  // what went wrong, for the log, when not Ok
  bool locked = false;  // Unavailable because another connection holds the file's lock
  Db db;
  std::vector<PreferenceStore::Entry> entries;
};

// Waits up to `busyTimeoutMs` for a lock another connection holds, then gives up (Unavailable,
// locked). The connection keeps that wait for later statements.
PrefsFile openPrefsFile(const std::string& path, int busyTimeoutMs);

}  // namespace zf::sqlite
