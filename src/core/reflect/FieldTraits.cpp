/*
 * Reads and writes the basic field types as JSON: numbers, strings, enums, vectors, rotations,
 * colours and records of named fields. Each reader checks the JSON type before converting and
 * reports a mismatch as a FieldError, mostly through throwExpected(). Records call the read and
 * writeTo functions of their fields, so nested values come back through the same code and each
 * level adds its field name to an error. Floats are written through jsonFloat() to keep the text
 * short.
 */
#include "core/reflect/FieldTraits.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/log/ErrorText.h"
#include "core/math/Math.h"

namespace zf {

std::string jsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "a value";
  }
}

// Goes through the shortest decimal text that identifies the float. Widening 0.1f directly would
// give 0.10000000149011612 in the file; this way the double is the one nearest 0.1 and prints as
// 0.1.
double jsonFloat(float v) {
  char buf[32];
  // to_chars writes no terminator, so one byte is held back for the zero that strtod needs.
  auto r = std::to_chars(buf, buf + sizeof buf - 1, v);
  *r.ptr = '\0';
  return std::strtod(buf, nullptr);
}

// Always throws, so callers carry on after it as if their check had passed. The offending value is
// cut short to keep a large list or object from flooding the message.
void throwExpected(const char* what, const Json& got) {
  std::string text = got.dump();
  text = shortText(text, 40);
  throw FieldError(std::string("expected ") + what + ", got " + jsonTypeName(got) + " " + text);
}

void FieldTraits<bool>::read(const Json& j, bool& out, RefResolver&) {
  if (!j.is_boolean()) throwExpected("true or false", j);
  out = j.get<bool>();
}
void FieldTraits<bool>::write(const bool& v, RefResolver&, Json& out) {
  out = v;
}

template <class T>
void FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::read(
    const Json& j, T& out, RefResolver&) {
  if (j.is_number_integer()) {
    const auto v = j.get<long long>();
    // The lower bound is compared as signed and the upper as unsigned; the v > 0 test keeps a
    // negative value from turning into a huge unsigned one. For unsigned char, -1 fails the first
    // test and 300 fails the second, being above 255.
    if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
        (v > 0 && static_cast<unsigned long long>(v) >
                      static_cast<unsigned long long>(std::numeric_limits<T>::max())))
      throw FieldError("integer " + j.dump() + " out of range");
    out = static_cast<T>(v);
    return;
  }
  if (j.is_number_unsigned() && j.get<unsigned long long>() <= static_cast<unsigned long long>(
                                                                   std::numeric_limits<T>::max())) {
    out = static_cast<T>(j.get<unsigned long long>());
    return;
  }
  // A number written with a fraction ends up here too, even 2.0, because the JSON library stores
  // it as a float.
  throwExpected("an integer", j);
}
template <class T>
void FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::write(
    const T& v, RefResolver&, Json& out) {
  out = v;
}
// The template bodies are in this file, so an integer type can be used as a field elsewhere only
// if it is listed here.
template struct FieldTraits<char>;
template struct FieldTraits<signed char>;
template struct FieldTraits<unsigned char>;
template struct FieldTraits<short>;
template struct FieldTraits<unsigned short>;
template struct FieldTraits<int>;
template struct FieldTraits<unsigned>;
template struct FieldTraits<long>;
template struct FieldTraits<unsigned long>;
template struct FieldTraits<long long>;
template struct FieldTraits<unsigned long long>;

template <class T>
void FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>>::read(const Json& j, T& out,
                                                                         RefResolver&) {
  if (!j.is_number()) throwExpected("a number", j);
  out = j.get<T>();
  if (!std::isfinite(out)) throw FieldError("number " + j.dump() + " out of range");
}
template <class T>
void FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>>::write(const T& v, RefResolver&,
                                                                          Json& out) {
  // JSON has no infinity or NaN, so these are written as text; NaN fails both comparisons and
  // becomes "nan".
  if (!std::isfinite(v))
    out = v > 0 ? "inf" : v < 0 ? "-inf" : "nan";
  else if constexpr (std::is_same_v<T, float>)
    out = jsonFloat(v);
  else
    out = v;
}
template struct FieldTraits<float>;
template struct FieldTraits<double>;

void FieldTraits<std::string>::read(const Json& j, std::string& out, RefResolver&) {
  if (!j.is_string()) throwExpected("a string", j);
  out = j.get<std::string>();
}
void FieldTraits<std::string>::write(const std::string& v, RefResolver&, Json& out) {
  out = v;
}

// Names must match exactly, including case. An integer is accepted even when no name stands for
// it, as long as it fits an int.
int readEnumValue(const Json& j, const std::vector<std::pair<std::string, int>>& names,
                  RefResolver& refs) {
  int v = 0;
  if (j.is_number_integer()) {
    FieldTraits<int>::read(j, v, refs);
  } else if (j.is_string()) {
    const auto& name = j.get_ref<const std::string&>();
    const auto found =
        std::find_if(names.begin(), names.end(), [&](const auto& n) { return n.first == name; });
    if (found == names.end()) throw FieldError("unknown value " + j.dump());
    v = found->second;
  } else {
    throwExpected("a name or an integer", j);
  }
  return v;
}

// When two names share a value, the first in the table is written. A value without a name is
// written as an integer, which readEnumValue() takes back.
void writeEnumValue(int v, const std::vector<std::pair<std::string, int>>& names, Json& out) {
  const auto found =
      std::find_if(names.begin(), names.end(), [&](const auto& n) { return n.second == v; });
  if (found != names.end())
    out = found->first;
  else
    out = v;
}

template <int N, class V>
void VecTraits<N, V>::read(const Json& j, V& out, RefResolver&) {
  // The length must match exactly: a Vec3 field refuses both [1, 2] and [1, 2, 3, 4].
  if (!j.is_array() || j.size() != N)
    throwExpected(N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w]", j);
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) throwExpected("numbers", j);
    // Components are stored as they are read, so a failure at z leaves x and y already changed.
    out[i] = j[i].template get<float>();
    if (!std::isfinite(out[i])) throw FieldError("number " + j[i].dump() + " out of range");
  }
}
template <int N, class V>
void VecTraits<N, V>::write(const V& v, RefResolver&, Json& out) {
  out = Json::array();
  for (int i = 0; i < N; ++i)
    out.push_back(jsonFloat(v[i]));
}
template struct VecTraits<2, Vec2>;
template struct VecTraits<3, Vec3>;
template struct VecTraits<4, Vec4>;

// A rotation is spelt as three Euler angles, not four quaternion components.
void FieldTraits<Quat>::read(const Json& j, Quat& out, RefResolver& refs) {
  Vec3 e;
  FieldTraits<Vec3>::read(j, e, refs);
  out = math::euler(e);
}

// Several angle triples describe the same rotation, so the angles written may differ from those
// once read.
void FieldTraits<Quat>::write(const Quat& v, RefResolver& refs, Json& out) {
  FieldTraits<Vec3>::write(math::eulerAngles(v), refs, out);
}

namespace {
struct NamedColor {
  const char* name;
  Color color;
};
// Searched in order by exact, lower-case name. Only "clear" has zero alpha.
constexpr NamedColor kNamed[] = {
    {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
    {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
    {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.65f, 0, 1}},    {"clear", {0, 0, 0, 0}},
};

// Returns -1 for anything that is not a hex digit. The cast to unsigned char matters because
// tolower is undefined for negative char values.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

// Returns false and leaves `out` alone when the text is not a colour. Text starting with '#' is
// never looked up among the names.
bool parseColor(const std::string& text, Color& out) {
  if (!text.empty() && text[0] == '#') {
    const std::size_t n = text.size() - 1;
    if (n != 6 && n != 8) return false;
    // Alpha stays 1 when only six digits are given.
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < n / 2; ++i) {
      // Digit pair i starts at index 1 + 2 * i, after the '#'. In "#FF8000", i = 1 reads '8' and
      // '0', giving 128 / 255, about 0.502 for green.
      const int hi = hexDigit(text[1 + 2 * i]), lo = hexDigit(text[2 + 2 * i]);
      if (hi < 0 || lo < 0) return false;
      c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  for (const auto& nc : kNamed)
    if (text == nc.name) {
      out = nc.color;
      return true;
    }
  return false;
}

void FieldTraits<Color>::read(const Json& j, Color& out, RefResolver&) {
  if (j.is_string()) {
    if (!parseColor(j.get<std::string>(), out)) throw FieldError("unknown colour " + j.dump());
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throwExpected("[r, g, b(, a)]", j);
  // Gathered here first, so a bad component leaves `out` untouched; a list of three keeps alpha at
  // 1.
  float c[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) throwExpected("numbers", j);
    c[i] = j[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
}

void FieldTraits<Color>::write(const Color& v, RefResolver&, Json& out) {
  out = Json{jsonFloat(v.r), jsonFloat(v.g), jsonFloat(v.b), jsonFloat(v.a)};
}

// Fields that the object does not mention keep their current values. Fields read before a failure
// stay changed.
void readRecord(const std::vector<FieldInfo>& fields, void* self, const Json& j,
                RefResolver& refs) {
  if (!j.is_object()) throwExpected("an object", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* f = nullptr;
    for (const auto& x : fields)
      if (x.name == it.key()) f = &x;
    // An unknown key is an error, so a misspelt field name cannot pass unnoticed.
    if (!f) throw FieldError("unknown field \"" + it.key() + "\"");
    try {
      f->read(self, it.value(), refs);
    } catch (const FieldError& e) {
      // Nested records build up a path: a bad "x" inside "offset" is reported as "offset: x: ...".
      throw FieldError(it.key() + ": " + e.what());
    }
  }
}

void writeRecord(const std::vector<FieldInfo>& fields, const void* self, RefResolver& refs,
                 Json& out) {
  // Starts from an empty object so that a record without fields is still written as {} and not
  // null.
  out = Json::object();
  for (const auto& f : fields)
    f.writeTo(self, refs, out[f.name]);
}

}  // namespace zf
