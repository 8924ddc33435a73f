#pragma once
// The part every preference store shares: the values live in memory, and what changed since the
// last save is tracked so that a backend commits only the changes, and still has them to retry
// with when a commit fails. Backends implement save() on top of it.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/PreferenceStore.h"

namespace zf {

class BufferedPreferenceStore : public PreferenceStore {
 public:
  int getInt(std::string_view key, int def = 0) const override;
  float getFloat(std::string_view key, float def = 0.0f) const override;
  std::string getString(std::string_view key, std::string def = "") const override;

  // A key holding a NUL byte is refused with a warning, as is NaN for a float.
  void setInt(std::string_view key, int value) override;
  // NaN is refused with a warning: it has no stored form (SQLite turns it into NULL).
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string value) override;

  bool hasKey(std::string_view key) const override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;

  std::vector<Entry> entries() const override;

 protected:
  using KeySet = std::set<std::string, std::less<>>;

  // The entry of `key`, or nullptr when absent.
  const Entry* find(std::string_view key) const;
  // True when deleteAll() ran since the last save: storage must be emptied before the changes.
  bool clearedSinceSave() const { return m_cleared; }
  // Keys set or deleted since the last save; look each up with find() to tell which.
  const KeySet& changedSinceSave() const { return m_changed; }
  bool hasUnsavedChanges() const { return m_cleared || !m_changed.empty(); }
  // Called by a backend once its commit succeeded.
  void markSaved();
  // Puts a value read from storage, without counting it as a change.
  void loadEntry(Entry entry);

 private:
  void put(Entry entry);

  std::map<std::string, Entry, std::less<>> m_values;
  KeySet m_changed;
  bool m_cleared = false;
};

}  // namespace zf
