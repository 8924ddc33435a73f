/*
 * Gathers saves into commits and writes entries as text. Outside a batch save commits at once;
 * inside one it sets a flag, which the outermost Batch clears on destruction before committing.
 * formatEntry builds its line from the escaped key, the type name and the value.
 */
#include "core/services/PreferenceStore.h"

#include <charconv>
#include <system_error>

namespace zf {
namespace {

void appendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      // Escaping the backslash too keeps a real tab, written \t, distinct from a backslash
      // followed by the letter t, written \\t.
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
}

}  // namespace

bool PreferenceStore::save() {
  if (m_batchDepth > 0) {
    m_commitWanted = true;
    return true;
  }
  return commit();
}

PreferenceStore::Batch::~Batch() {
  // An inner batch takes the depth from 2 to 1 and leaves the flag for the outer one; a batch in
  // which nobody saved commits nothing.
  if (--m_store->m_batchDepth > 0 || !m_store->m_commitWanted) return;
  m_store->m_commitWanted = false;
  m_store->commit();
}

std::string_view typeName(PreferenceStore::Type type) {
  switch (type) {
    case PreferenceStore::Type::Int:
      return "int";
    case PreferenceStore::Type::Float:
      return "float";
    case PreferenceStore::Type::String:
      return "string";
  }
  return "?";
}

std::string formatFloat(float value) {
  // Without a precision, to_chars writes the shortest text that parses back to the same float.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "?";
  return std::string(buf, end);
}

std::string formatEntry(const PreferenceStore::Entry& entry) {
  std::string out;
  appendEscaped(out, entry.key);
  out += '\t';
  out += typeName(entry.type);
  out += '\t';
  switch (entry.type) {
    case PreferenceStore::Type::Int:
      out += std::to_string(entry.intValue);
      break;
    case PreferenceStore::Type::Float:
      out += formatFloat(entry.floatValue);
      break;
    case PreferenceStore::Type::String:
      appendEscaped(out, entry.stringValue);
      break;
  }
  return out;
}

}  // namespace zf
