#pragma once
// Thin owners of a SQLite connection and of its prepared statements. Errors are SQLite result
// codes; errorText() turns one into a line for the log. Values only ever reach SQL through
// bound parameters.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zf::sqlite {

struct CloseDb {
  void operator()(sqlite3* db) const;
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // Prepares one statement of `sql`; returns the result code.
  int prepare(sqlite3* db, std::string_view sql);

  // Parameters count from 1. Text is not copied: it must outlive the next step().
  int bindText(int index, std::string_view text);
  int bindInt(int index, std::int64_t value);
  int bindDouble(int index, double value);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step();
  // Makes the statement ready for new bindings and another step().
  int reset();

  // Columns count from 0; valid after step() returned SQLITE_ROW.
  int columnType(int index) const;
  std::int64_t columnInt(int index) const;
  double columnDouble(int index) const;
  // The column as bytes (embedded NULs kept); valid until the next step() or reset().
  std::string_view columnText(int index) const;

 private:
  sqlite3_stmt* m_stmt = nullptr;
};

// Runs SQL that takes no parameters and whose rows are not wanted; returns the result code.
int exec(sqlite3* db, const char* sql);
// "message (code)", with the connection's own message when it has one.
std::string errorText(sqlite3* db, int rc);

}  // namespace zf::sqlite
