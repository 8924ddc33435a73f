#pragma once
// The preference store: a small persistent table of ints, floats and strings by key, each key
// holding one type. Reads and writes work on memory; save() makes every change since the last
// save durable at once, or none of them. Main thread only.
//
// Game code reaches the store through engine().prefs(); the program installs the file-backed
// store at start-up, tests an in-memory one.
#include <string>
#include <string_view>
#include <vector>

namespace zf {

class PreferenceStore {
 public:
  enum class Type { Int, Float, String };

  // One stored key. Only the value field named by `type` is meaningful; the others stay empty.
  struct Entry {
    std::string key;
    Type type = Type::Int;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    bool operator==(const Entry&) const = default;
  };

  virtual ~PreferenceStore() = default;

  // An absent key, or one holding another type, reads as `def`.
  virtual int getInt(std::string_view key, int def = 0) const = 0;
  virtual float getFloat(std::string_view key, float def = 0.0f) const = 0;
  virtual std::string getString(std::string_view key, std::string def = "") const = 0;

  // Setting a key that holds another type replaces it, type and all.
  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setString(std::string_view key, std::string value) = 0;

  virtual bool hasKey(std::string_view key) const = 0;
  virtual void deleteKey(std::string_view key) = 0;
  virtual void deleteAll() = 0;

  // Commits every set and delete since the last successful save as one unit. On failure the
  // error is logged, storage keeps its previous values, memory keeps the new ones and a later
  // save() tries again. Returns whether the commit succeeded. Inside a batch it only asks for
  // the commit at the batch's end, and returns true.
  bool save();

  // Holds save() back while it lives: one game operation that saves several times (coins, then
  // rank) reaches storage in one commit, at the end of the outermost batch, so a crash keeps
  // the state before or after the operation, never one between.
  class [[nodiscard]] Batch {
   public:
    explicit Batch(PreferenceStore& store) : m_store(&store) { ++m_store->m_batchDepth; }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch();

   private:
    PreferenceStore* m_store;
  };
  Batch batch() { return Batch(*this); }

  // Every key with its type and value, in byte order of the keys.
  virtual std::vector<Entry> entries() const = 0;

  // Empty while saves reach storage; otherwise why they do not, in a few words for the player
  // ("the save file is in use by another program"): progress is not being kept.
  virtual std::string savingProblem() const { return {}; }

 protected:
  // The backend's commit, as save() outside a batch describes it.
  virtual bool commit() = 0;

 private:
  int m_batchDepth = 0;
  bool m_commitWanted = false;
};

// "int", "float" or "string".
std::string_view typeName(PreferenceStore::Type type);
// The shortest text that reads back as the same float: 0.6f -> "0.6", 1.0f -> "1".
std::string formatFloat(float value);
// "key<TAB>type<TAB>value" on one line; backslash, tab, CR and LF in the key or a string value
// are written as \\, \t, \r and \n so that a listing stays one line a key.
std::string formatEntry(const PreferenceStore::Entry& entry);

}  // namespace zf
