/*
 * Holds the preferences in a map and marks the keys touched since the last save. The setters end
 * in put, which skips an unchanged value and otherwise marks its key; deleteKey marks a key whose
 * entry is gone, and deleteAll swaps all marks for one flag. A backend fills the map through
 * loadEntry, and markSaved resets the marks and the flag together.
 */
#include "core/services/BufferedPreferenceStore.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/log/Log.h"

namespace zf {
namespace {

// Bitwise for floats, so that -0.0 over 0.0 still counts as a change.
bool sameValue(const PreferenceStore::Entry& a, const PreferenceStore::Entry& b) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case PreferenceStore::Type::Int:
      return a.intValue == b.intValue;
    case PreferenceStore::Type::Float:
      return std::bit_cast<std::uint32_t>(a.floatValue) ==
             std::bit_cast<std::uint32_t>(b.floatValue);
    case PreferenceStore::Type::String:
      return a.stringValue == b.stringValue;
  }
  return false;
}

}  // namespace

const PreferenceStore::Entry* BufferedPreferenceStore::find(std::string_view key) const {
  auto it = m_values.find(key);
  return it == m_values.end() ? nullptr : &it->second;
}

int BufferedPreferenceStore::getInt(std::string_view key, int def) const {
  const Entry* e = find(key);
  // Nothing is converted: a key holding the float 1 reads as `def` here.
  return e && e->type == Type::Int ? e->intValue : def;
}

float BufferedPreferenceStore::getFloat(std::string_view key, float def) const {
  const Entry* e = find(key);
  return e && e->type == Type::Float ? e->floatValue : def;
}

std::string BufferedPreferenceStore::getString(std::string_view key, std::string def) const {
  const Entry* e = find(key);
  return e && e->type == Type::String ? e->stringValue : std::move(def);
}

void BufferedPreferenceStore::setInt(std::string_view key, int value) {
  put(Entry{.key = std::string(key), .type = Type::Int, .intValue = value});
}

void BufferedPreferenceStore::setFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    Log::warning("preferences: refused NaN for key '" + std::string(key) + "'");
    return;
  }
  put(Entry{.key = std::string(key), .type = Type::Float, .floatValue = value});
}

void BufferedPreferenceStore::setString(std::string_view key, std::string value) {
  put(Entry{.key = std::string(key), .type = Type::String, .stringValue = std::move(value)});
}

bool BufferedPreferenceStore::hasKey(std::string_view key) const {
  return find(key) != nullptr;
}

void BufferedPreferenceStore::deleteKey(std::string_view key) {
  auto it = m_values.find(key);
  // Memory mirrors storage plus the changes, so an absent key is absent in storage too.
  if (it == m_values.end()) return;
  m_values.erase(it);
  // The mark without an entry is what tells a backend to delete the key. A key set and deleted
  // between two saves is marked too, even if storage never had it.
  m_changed.emplace(key);
}

void BufferedPreferenceStore::deleteAll() {
  m_values.clear();
  // Emptying storage covers every earlier change.
  m_changed.clear();
  // Keys set after this are marked again, so they are written once storage has been emptied.
  m_cleared = true;
}

std::vector<PreferenceStore::Entry> BufferedPreferenceStore::entries() const {
  std::vector<Entry> out;
  out.reserve(m_values.size());
  // The map sorts its string keys by bytes, which gives the order that entries() promises.
  for (const auto& [key, entry] : m_values)
    out.push_back(entry);
  return out;
}

void BufferedPreferenceStore::markSaved() {
  m_changed.clear();
  m_cleared = false;
}

void BufferedPreferenceStore::loadEntry(Entry entry) {
  // The key is copied, not moved out, because entries() returns the entries alone and each must
  // still carry its key.
  std::string key = entry.key;
  m_values.insert_or_assign(std::move(key), std::move(entry));
}

void BufferedPreferenceStore::put(Entry entry) {
  // A NUL would cut the key short wherever it is read as C text (SQLite's, the console's).
  if (entry.key.find('\0') != std::string::npos) {
    Log::warning("preferences: refused a key holding a NUL byte");
    return;
  }
  auto it = m_values.find(entry.key);
  if (it != m_values.end() && sameValue(it->second, entry)) return;  // nothing to write
  // The comparison above is with memory, not storage: a value going from 1 to 2 and back to 1
  // before a save stays marked. Marking has to come before the entry is moved away below.
  m_changed.insert(entry.key);
  std::string key = entry.key;
  m_values.insert_or_assign(std::move(key), std::move(entry));
}

}  // namespace zf
