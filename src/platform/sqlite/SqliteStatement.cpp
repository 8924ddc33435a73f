/*
 * Forwards each call to SQLite's C interface and hands the result code back unchanged, leaving the
 * caller to judge it. A Statement owns one handle: it is prepared, bound, stepped, and reset
 * before the next round of values.
 */
#include "platform/sqlite/SqliteStatement.h"

#include <sqlite3.h>

namespace zf::sqlite {

void CloseDb::operator()(sqlite3* db) const {
  // The v2 close waits for unfinalized statements, so a Db may go before its Statements do.
  sqlite3_close_v2(db);
}

Statement::~Statement() {
  sqlite3_finalize(m_stmt);
}

int Statement::prepare(sqlite3* db, std::string_view sql) {
  sqlite3_finalize(m_stmt);
  m_stmt = nullptr;
  return sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr);
}

int Statement::bindText(int index, std::string_view text) {
  return sqlite3_bind_text64(m_stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int Statement::bindInt(int index, std::int64_t value) {
  return sqlite3_bind_int64(m_stmt, index, value);
}

int Statement::bindDouble(int index, double value) {
  return sqlite3_bind_double(m_stmt, index, value);
}

int Statement::step() {
  return sqlite3_step(m_stmt);
}

// Repeats the error code if the last step() failed, so an error here need not mean that the reset
// failed. Bindings survive it: a parameter not bound again keeps its previous value.
int Statement::reset() {
  return sqlite3_reset(m_stmt);
}

int Statement::columnType(int index) const {
  return sqlite3_column_type(m_stmt, index);
}

std::int64_t Statement::columnInt(int index) const {
  return sqlite3_column_int64(m_stmt, index);
}

double Statement::columnDouble(int index) const {
  return sqlite3_column_double(m_stmt, index);
}

std::string_view Statement::columnText(int index) const {
  // Ask for the text before its length: the call may convert the value and change the length.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
  int bytes = sqlite3_column_bytes(m_stmt, index);
  // SQL NULL gives an empty view, just like empty text; columnType() tells them apart.
  return text ? std::string_view(text, static_cast<std::size_t>(bytes)) : std::string_view();
}

int exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// An rc of 5 with no matching connection error gives "database is locked (5)".
std::string errorText(sqlite3* db, int rc) {
  std::string out;
  // The connection's message only describes rc when rc is its latest error.
  if (db && sqlite3_extended_errcode(db) == rc)
    out = sqlite3_errmsg(db);
  else
    out = sqlite3_errstr(rc);
  out += " (";
  out += std::to_string(rc);
  out += ')';
  return out;
}

}  // namespace zf::sqlite
