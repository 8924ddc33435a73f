/*
 * Wraps the JSON library's calls behind plain functions, so this is where the templates' reads and
 * writes meet the full Json type. Readers check the kind and refuse through throwExpected; setters
 * replace whatever `out` held.
 */
#include "core/reflect/JsonAccess.h"

#include <nlohmann/json.hpp>

#include "core/reflect/FieldTraits.h"

namespace zf {

JsonValue::JsonValue() : m_value(std::make_unique<Json>()) {}
JsonValue::JsonValue(const Json& v) : m_value(std::make_unique<Json>(v)) {}
// Declaring copies suppresses implicit moves, so a moved-from JsonValue is merely copied and
// m_value is never null.
JsonValue::JsonValue(const JsonValue& other) : m_value(std::make_unique<Json>(*other.m_value)) {}
JsonValue& JsonValue::operator=(const JsonValue& other) {
  *m_value = *other.m_value;
  return *this;
}
JsonValue& JsonValue::operator=(const Json& v) {
  *m_value = v;
  return *this;
}
// Defined here because unique_ptr's deleter needs the complete Json type.
JsonValue::~JsonValue() = default;
JsonValue JsonValue::object() {
  return JsonValue(Json::object());
}

}  // namespace zf

namespace zf::jsonio {

bool isNull(const Json& j) {
  return j.is_null();
}
bool isString(const Json& j) {
  return j.is_string();
}
bool isInteger(const Json& j) {
  return j.is_number_integer();
}
std::string stringOf(const Json& j, const char* what) {
  if (!j.is_string()) throwExpected(what, j);
  return j.get<std::string>();
}
std::size_t listSize(const Json& j, const char* what) {
  if (!j.is_array()) throwExpected(what, j);
  return j.size();
}
// The index is unchecked: callers keep i below listSize.
const Json& item(const Json& list, std::size_t i) {
  return list[i];
}
std::string text(const Json& j) {
  return j.dump();
}

void setNull(Json& out) {
  out = nullptr;
}
void setBool(Json& out, bool v) {
  out = v;
}
void setInt(Json& out, long long v) {
  out = v;
}
void setUnsigned(Json& out, unsigned long long v) {
  out = v;
}
void setNumber(Json& out, double v) {
  out = v;
}
void setString(Json& out, const std::string& v) {
  out = v;
}
void setPoint(Json& out, float x, float y, float z) {
  out = Json{x, y, z};
}
void setList(Json& out) {
  out = Json::array();
}
// The reference lasts only until the next append, which may reallocate the list.
Json& append(Json& list) {
  list.push_back(nullptr);
  return list.back();
}

}  // namespace zf::jsonio
