#pragma once
// The few questions and answers the field readers of templates put to a JSON value, declared
// over the library's forward declarations so that headers included by game code need not parse
// the JSON library itself. Each is one call into the library, compiled once in JsonAccess.cpp.
#include <cstddef>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace zf {

using Json = nlohmann::json;

// A JSON value kept by a type whose header must not include the library (the project's settings,
// a scene waiting to be built): copied and assigned like the value, read as `const Json&`.
class JsonValue {
 public:
  JsonValue();                // null
  static JsonValue object();  // {}
  JsonValue(const Json& v);
  JsonValue(const JsonValue& other);
  JsonValue& operator=(const JsonValue& other);
  JsonValue& operator=(const Json& v);
  ~JsonValue();

  const Json& get() const { return *m_value; }
  Json& get() { return *m_value; }
  operator const Json&() const { return *m_value; }

 private:
  std::unique_ptr<Json> m_value;
};

namespace jsonio {
bool isNull(const Json& j);
bool isString(const Json& j);
bool isInteger(const Json& j);  // signed or unsigned
// The text of a string value; anything else is refused with "expected <what>".
std::string stringOf(const Json& j, const char* what);
// The length of a list; anything else is refused with "expected <what>".
std::size_t listSize(const Json& j, const char* what);
const Json& item(const Json& list, std::size_t i);
std::string text(const Json& j);  // as written in a file

void setNull(Json& out);
void setBool(Json& out, bool v);
void setInt(Json& out, long long v);
void setUnsigned(Json& out, unsigned long long v);
void setNumber(Json& out, double v);
void setString(Json& out, const std::string& v);
void setPoint(Json& out, float x, float y, float z);  // [x, y, z] without rounding the floats
void setList(Json& out);                              // an empty list
Json& append(Json& list);                             // a new null element at the end
}  // namespace jsonio

}  // namespace zf
