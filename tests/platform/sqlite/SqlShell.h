#pragma once
// A second connection to a database file, as another tool would open it: for tests that build
// or inspect files behind the store's back. SQL here is fixed test text.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace zf::prefs_test {

class SqlShell {
 public:
  explicit SqlShell(const std::string& path) {
    if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK) ADD_FAILURE() << "cannot open " << path;
    sqlite3_busy_timeout(m_db, 1000);
  }
  SqlShell(const SqlShell&) = delete;
  SqlShell& operator=(const SqlShell&) = delete;
  ~SqlShell() { sqlite3_close(m_db); }

  void exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (message ? message : "?");
    }
    sqlite3_free(message);
  }

  // Each row as its columns joined by '|', NULL as "NULL".
  std::vector<std::string> query(const std::string& sql) {
    std::vector<std::string> rows;
    char* message = nullptr;
    auto collect = [](void* out, int n, char** values, char**) {
      std::string row;
      for (int i = 0; i < n; ++i)
        row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
      static_cast<std::vector<std::string>*>(out)->push_back(row);
      return 0;
    };
    if (sqlite3_exec(m_db, sql.c_str(), collect, &rows, &message) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (message ? message : "?");
    }
    sqlite3_free(message);
    return rows;
  }

 private:
  sqlite3* m_db = nullptr;
};

}  // namespace zf::prefs_test
