/*
 * Opens the SQLite preference file, checks it and reads its rows into a PrefsFile. openPrefsFile()
 * works in a fixed order: connection settings, journal mode, integrity check, schema, rows. A step
 * that fails returns through failure() or sqliteFailure(), which close the connection and drop the
 * entries. A wrong schema or a bad row does not stop the reading: the rows that pass come back
 * with status Unreadable. The caller replaces the file or leaves it alone by that status.
 */
#include "platform/sqlite/PrefsFile.h"

#include <sqlite3.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

namespace zf::sqlite {
namespace {

using Entry = PreferenceStore::Entry;
using Type = PreferenceStore::Type;
using Status = PrefsFile::Status;

// Bad rows named in the one log line; the rest are counted.
constexpr std::size_t kBadRowsNamed = 8;

// Whether a failure says something about the file, or only about this moment (lock, disk full,
// memory), when moving a good file aside would throw the player's progress away.
Status statusOf(int rc, bool fileExisted) {
  // A file that was not there before the open holds no progress to set aside, whatever the error
  // says.
  if (!fileExisted) return Status::Unavailable;
  // The low byte is the primary code: an extended code such as 261 (SQLITE_BUSY_RECOVERY) gives
  // 261 & 0xff = 5, SQLITE_BUSY.
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
      return Status::Unavailable;
    default:
      return Status::Unreadable;
  }
}

// Moves `file` into the result, so the caller must return at once. Entries read so far are lost; a
// path that keeps good rows must not come through here.
PrefsFile failure(PrefsFile& file, Status status, std::string problem) {
  file.status = status;
  file.problem = std::move(problem);
  file.db.reset();
  file.entries.clear();
  return std::move(file);
}

PrefsFile sqliteFailure(PrefsFile& file, bool fileExisted, int rc, std::string_view what) {
  // Built first, because errorText() takes the connection that failure() closes.
  std::string problem = std::string(what) + ": " + errorText(file.db.get(), rc);
  const bool locked = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
  PrefsFile out = failure(file, statusOf(rc, fileExisted), std::move(problem));
  out.locked = locked;
  return out;
}

// Text from the file for a log line: control characters would split the line.
std::string printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Without the cast, where char is signed, UTF-8 bytes from 0x80 up would be negative and
    // become '?'.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}

const char* kindOf(int columnType) {
  switch (columnType) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "null";
  }
}

// Reads the current row of SELECT key, type, value into `out`; returns what is wrong with it.
std::string readRow(const Statement& row, Entry& out) {
  if (row.columnType(0) != SQLITE_TEXT) return "a key that is not text";
  // Stored before the other checks, so `out` is half filled when a problem is returned and must be
  // discarded.
  out.key = std::string(row.columnText(0));
  const std::string where = "key '" + printable(out.key) + "'";
  std::string type = row.columnType(1) == SQLITE_TEXT ? std::string(row.columnText(1)) : "";
  // Taken before the value is fetched: SQLite leaves a column's type undefined after a fetch that
  // converts it.
  const int valueType = row.columnType(2);

  if (type == "int") {
    if (valueType != SQLITE_INTEGER) return where + " of type int holds " + kindOf(valueType);
    const std::int64_t v = row.columnInt(2);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
      return where + " of type int holds " + std::to_string(v) + ", out of range";
    }
    out.type = Type::Int;
    out.intValue = static_cast<int>(v);
  } else if (type == "float") {
    // An integer 3 reads as 3.0. Text is refused, though SQLite would convert it and turn a word
    // into 0.
    if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) {
      return where + " of type float holds " + kindOf(valueType);
    }
    const double v = row.columnDouble(2);
    // Converting a finite double beyond the float range is undefined; infinities are fine.
    if (!(std::isinf(v) || std::fabs(v) <= FLT_MAX)) {
      // NaN ends here too, as it fails both tests.
      return where + " of type float holds a value out of range";
    }
    out.type = Type::Float;
    out.floatValue = static_cast<float>(v);
  } else if (type == "string") {
    if (valueType != SQLITE_TEXT) return where + " of type string holds " + kindOf(valueType);
    out.type = Type::String;
    out.stringValue = std::string(row.columnText(2));
  } else {
    return where + " has unknown type '" + printable(type) + "'";
  }
  return {};
}

// The table must be exactly ours: the same columns, and no other tables, triggers or views.
std::string checkSchema(sqlite3* db, int& rc) {
  Statement objects;
  rc = objects.prepare(db, "SELECT type, name FROM sqlite_master ORDER BY name");
  if (rc != SQLITE_OK) return "cannot read the schema";
  // Rows are compared by position, so this must follow ORDER BY name. The index is the one SQLite
  // makes itself for the TEXT primary key.
  static constexpr std::pair<std::string_view, std::string_view> kObjects[] = {
      {"table", "prefs"}, {"index", "sqlite_autoindex_prefs_1"}};
  std::size_t n = 0;
  while ((rc = objects.step()) == SQLITE_ROW) {
    const std::string type(objects.columnText(0));
    const std::string name(objects.columnText(1));
    if (n >= std::size(kObjects) || kObjects[n].first != type || kObjects[n].second != name) {
      // Leaves rc at SQLITE_ROW, which tells openPrefsFile() that the reading worked and the
      // content is at fault.
      return "not a preference database: holds " + printable(type) + " '" + printable(name) + "'";
    }
    ++n;
  }
  if (rc != SQLITE_DONE) return "cannot read the schema";
  if (n != std::size(kObjects)) return "not a preference database: table prefs is incomplete";

  struct Column {
    std::string_view name, type;
    int notNull, pk;
  };
  // A notNull of -1 is not compared; pk is the column's place in the primary key, counted from 1,
  // or 0 outside it.
  static constexpr Column kColumns[] = {
      {"key", "TEXT", -1, 1}, {"type", "TEXT", 1, 0}, {"value", "", 1, 0}};
  Statement columns;
  rc = columns.prepare(db, "PRAGMA table_info(prefs)");
  if (rc != SQLITE_OK) return "cannot read the columns of prefs";
  n = 0;
  while ((rc = columns.step()) == SQLITE_ROW) {
    bool same = n < std::size(kColumns);
    if (same) {
      const Column& want = kColumns[n];
      std::string type(columns.columnText(2));
      for (char& c : type)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      same = columns.columnText(1) == want.name && type == want.type &&
             (want.notNull < 0 || columns.columnInt(3) == want.notNull) &&
             columns.columnInt(5) == want.pk;
    }
    if (!same) return "table prefs has other columns than key, type, value";
    ++n;
  }
  if (rc != SQLITE_DONE) return "cannot read the columns of prefs";
  // The loop also passes a table that stops after the first columns; the count catches that.
  if (n != std::size(kColumns)) return "table prefs has other columns than key, type, value";
  rc = SQLITE_OK;
  return {};
}

}  // namespace

PrefsFile openPrefsFile(const std::string& path, int busyTimeoutMs) {
  PrefsFile file;
  std::error_code ec;
  // Asked before the open, which may create the file. A failed query counts as not existing.
  const bool existed = std::filesystem::exists(path, ec);

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Owned even if the open failed: SQLite usually returns a connection then too, and it must be
  // closed.
  file.db.reset(raw);
  if (rc != SQLITE_OK) return sqliteFailure(file, existed, rc, "cannot open");
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, busyTimeoutMs);
  // The file is data from disk, not code: no schema tricks, no unsafe functions from it.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

  // The first read of the file: a hot journal left by an interrupted save is rolled back here.
  {
    Statement mode;
    rc = mode.prepare(raw, "PRAGMA journal_mode=DELETE");
    if (rc == SQLITE_OK) rc = mode.step();
    if (rc != SQLITE_ROW) return sqliteFailure(file, existed, rc, "cannot read");
    if (mode.columnText(0) != "delete") {
      return failure(file, Status::Unavailable,
                     "journal mode stays " + printable(mode.columnText(0)));
    }
  }
  rc = exec(raw, "PRAGMA synchronous=FULL");
  if (rc != SQLITE_OK) return sqliteFailure(file, existed, rc, "cannot set synchronous mode");

  {
    Statement check;
    rc = check.prepare(raw, "PRAGMA quick_check");
    if (rc == SQLITE_OK) rc = check.step();
    if (rc != SQLITE_ROW) return sqliteFailure(file, existed, rc, "integrity check failed");
    if (check.columnText(0) != "ok") {
      return failure(file, Status::Unreadable,
                     "integrity check failed: " + printable(check.columnText(0)));
    }
  }

  bool empty = false;
  {
    Statement count;
    rc = count.prepare(raw, "SELECT count(*) FROM sqlite_master");
    if (rc == SQLITE_OK) rc = count.step();
    if (rc != SQLITE_ROW) return sqliteFailure(file, existed, rc, "cannot read the schema");
    // True for a new file and for an existing one of zero bytes; both get the table.
    empty = count.columnInt(0) == 0;
  }
  std::string schemaProblem;
  if (empty) {
    rc = exec(raw, kPrefsSchema);
    if (rc != SQLITE_OK) return sqliteFailure(file, existed, rc, "cannot create table prefs");
  } else {
    schemaProblem = checkSchema(raw, rc);
    // SQLITE_ROW or SQLITE_DONE means the schema was read and is wrong, so the rows are still
    // worth reading. Another code means the read itself failed, perhaps just on a lock.
    if (!schemaProblem.empty() && rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) {
      return sqliteFailure(file, existed, rc, schemaProblem);
    }
  }

  // A file that is not ours still gives up the rows of a prefs table it has; each row is
  // checked on its own, so one bad row costs only itself.
  Statement rows;
  rc = rows.prepare(raw, "SELECT key, type, value FROM prefs");
  if (rc != SQLITE_OK) {
    if (!schemaProblem.empty()) return failure(file, Status::Unreadable, std::move(schemaProblem));
    return sqliteFailure(file, existed, rc, "cannot read table prefs");
  }
  std::vector<std::string> badRows;
  std::set<std::string, std::less<>> keys;
  while ((rc = rows.step()) == SQLITE_ROW) {
    Entry entry;
    std::string problem = readRow(rows, entry);
    // Possible in a table without a primary key, or with a damaged index, which quick_check does
    // not compare with the table. The first good row wins; a bad row does not claim its key, since
    // insert() is skipped for it.
    if (problem.empty() && !keys.insert(entry.key).second) {
      problem = "key '" + printable(entry.key) + "' appears twice";
    }
    if (!problem.empty()) {
      badRows.push_back(std::move(problem));
      continue;
    }
    file.entries.push_back(std::move(entry));
  }
  // The scan broke off, so the rows collected so far are dropped rather than passed on as the
  // whole.
  if (rc != SQLITE_DONE) {
    if (!schemaProblem.empty()) return failure(file, Status::Unreadable, std::move(schemaProblem));
    return sqliteFailure(file, existed, rc, "cannot read table prefs");
  }

  // Does not use failure(), which would clear the good entries.
  if (!schemaProblem.empty() || !badRows.empty()) {
    std::string problem = std::move(schemaProblem);
    for (std::size_t i = 0; i < badRows.size() && i < kBadRowsNamed; ++i)
      problem += (problem.empty() ? "" : "; ") + badRows[i];
    // Ten bad rows give eight named ones and "and 2 more rows".
    if (badRows.size() > kBadRowsNamed) {
      problem += "; and " + std::to_string(badRows.size() - kBadRowsNamed) + " more rows";
    }
    file.status = Status::Unreadable;
    file.problem = std::move(problem);
    file.db.reset();
    return file;
  }

  file.status = Status::Ok;
  return file;
}

}  // namespace zf::sqlite
