#pragma once
// The one reader of our JSON files: scene files and templates, asset descriptions, animator
// controllers, project.json and the host configuration. Parsing is strict: a key given twice,
// nesting deeper than kMaxJsonDepth and numbers that do not fit a double are refused. Every error
// is one line, "FILE: OBJECT: FIELD: what is wrong" (OBJECT: the object path or entry name; parts
// that do not apply are left out), thrown as JsonError; loaders that have their own error type
// rethrow the same line.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/reflect/FieldTraits.h"

namespace zf {

constexpr int kMaxJsonDepth = 64;
constexpr std::size_t kMaxJsonFileBytes = 16u << 20;

struct JsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// "FILE: OBJECT: FIELD: what", leaving out the empty parts.
std::string jsonError(std::string_view file, std::string_view object, std::string_view field,
                      std::string_view what);
[[noreturn]] void throwJsonError(std::string_view file, std::string_view object,
                                 std::string_view field, std::string_view what);

// Parses a document; `file` names it in errors ("FILE: not valid JSON: line 1, column 3: ...").
Json parseJson(std::string_view text, const std::string& file);
// Reads and parses a file ("FILE: cannot be read", "FILE: larger than 16 MiB", then as above).
Json readJson(const std::string& file);

// One JSON object of a file, read key by key: each error names the file, the object and the key.
class JsonObject {
 public:
  // Refuses anything but an object ("FILE: OBJECT: expected an object, got a list").
  JsonObject(const Json& j, std::string file, std::string object);

  // Refuses keys not in the list ("FILE: OBJECT: KEY: unknown key").
  void only(std::initializer_list<std::string_view> keys) const;
  bool has(std::string_view key) const { return m_j.contains(key); }
  // Null when absent.
  const Json* find(std::string_view key) const;
  const Json& json() const { return m_j; }
  const std::string& file() const { return m_file; }
  const std::string& object() const { return m_object; }

  // Typed values as scene fields read them; `fallback` when absent. A type's own wording on a
  // mismatch: "FILE: OBJECT: KEY: expected a number, got a string \"x\"".
  template <class T>
  T get(std::string_view key, T fallback) const {
    const Json* v = find(key);
    if (!v) return fallback;
    return as<T>(*v, key);
  }
  template <class T>
  T required(std::string_view key) const {
    const Json* v = find(key);
    if (!v) fail(key, "missing");
    return as<T>(*v, key);
  }
  // A value of this object read as T, with this object's wording on a mismatch.
  template <class T>
  T as(const Json& v, std::string_view field) const;
  // A list; an empty one when absent.
  const Json& list(std::string_view key) const;
  // A nested object, named OBJECT.KEY (or `name`) in its errors.
  JsonObject child(std::string_view key, std::string name = {}) const;

  [[noreturn]] void fail(std::string_view field, std::string_view what) const;
  [[noreturn]] void fail(std::string_view what) const { fail({}, what); }

 private:
  const Json& m_j;
  std::string m_file, m_object;
};

// Reads plain values: no references in these files.
RefResolver& noJsonRefs();

template <class T>
T JsonObject::as(const Json& v, std::string_view field) const {
  T out{};
  try {
    FieldTraits<T>::read(v, out, noJsonRefs());
  } catch (const FieldError& e) {
    fail(field, e.what());
  }
  return out;
}

}  // namespace zf
