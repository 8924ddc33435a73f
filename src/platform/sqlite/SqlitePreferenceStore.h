#pragma once
// The preference store of the game: <data dir>/prefs.db, a SQLite file with one table
//   prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL), type "int" / "float" /
//   "string".
// Every row is loaded when the store opens; save() writes the changes since the last save in one
// transaction over a rollback journal with synchronous=FULL, so a crash or a power cut leaves
// either the old or the new values, never a mix. Main thread only; one connection.
#include <cstddef>
#include <memory>
#include <string>

#include "core/services/BufferedPreferenceStore.h"
#include "platform/sqlite/SqliteStatement.h"

namespace zf {

class SqlitePreferenceStore : public BufferedPreferenceStore {
 public:
  // Opens <dataDir>/prefs.db, creating the folder and the file as needed. Never throws. A file
  // that is unreadable or fails the checks (not a database, another schema, a value that does
  // not match its type...) is moved aside as prefs.db.corrupt-<unix time>, with its -journal,
  // one error line names it and what failed, and the store starts with the rows that read well
  // (written to the fresh file at once), or empty. When no file can be used at all (the
  // folder cannot be created, another process holds the lock...) the error is logged and the
  // store keeps its values in memory only, for the whole session (savingProblem() says so).
  // A lock is waited for a little longer here than at a save. Returns nullptr only when memory
  // runs out.
  static std::unique_ptr<SqlitePreferenceStore> open(const std::string& dataDir);

  // Does not save: unsaved changes are dropped, as a crash would drop them.
  ~SqlitePreferenceStore() override;

  // <dataDir>/prefs.db
  const std::string& path() const { return m_path; }
  // False when the store lives in memory only.
  bool persistent() const { return m_db != nullptr; }
  // Set while the store is memory only, and from a failed save until one succeeds.
  std::string savingProblem() const override { return m_problem; }

 private:
  explicit SqlitePreferenceStore(std::string path);
  void load();
  // Moves the unreadable file (and its journal) aside; true when prefs.db is free again.
  // `kept`: how many of its keys read well and go on.
  bool moveAside(const std::string& problem, std::size_t kept);
  // Writes every change since the last successful save as one transaction (nothing to do is a
  // success). On failure the transaction is rolled back, one error line is logged, and the
  // changes stay in memory for the next save() to retry.
  bool commit() override;
  // The transaction itself; returns what went wrong, empty on success.
  std::string writeChanges();

  std::string m_path;
  sqlite::Db m_db;
  std::string m_problem;
  int m_lastRc = 0;  // result code of the last failed step of a save
};

}  // namespace zf
