/*
 * Picks at compile time, from a field's C++ type, the static functions that name, read, write and
 * copy it; lists and records call the same functions for their parts. RecordFields wraps them in
 * FieldInfo entries that take void pointers, and recordFields() builds that list once per record
 * type. readRecord() and writeRecord() then work through the list without knowing the type. A
 * failed read throws FieldError, and lists and records put the index or field name in front as it
 * passes.
 */
#pragma once
// How one C++ type of field is read from a scene file, written back and copied when a tree is
// cloned. Specialise FieldTraits<T> for a new type; records (plain structs nested in fields) get
// it by declaring `static void reflect(RecordFields<T>&)`.
//
// Reading throws FieldError with a short description; the loader adds where it happened.
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/math/Types.h"
#include "core/reflect/ClassInfo.h"
#include "core/reflect/Context.h"
#include "core/reflect/Enum.h"

namespace zf {

using Json = nlohmann::json;

// Left undefined, so a field of an unsupported type fails to compile instead of failing at load
// time.
template <class T, class Enable = void>
struct FieldTraits;  // no reader for this type: specialise it

std::string jsonTypeName(const Json& j);
// The double whose shortest text is the float's own shortest text, so 0.6f is written "0.6".
double jsonFloat(float v);
// Because it never returns, readers can go straight on after their type test without an else.
[[noreturn]] void throwExpected(const char* what, const Json& got);

template <>
struct FieldTraits<bool> {
  static std::string kind() { return "bool"; }
  static void read(const Json& j, bool& out, RefResolver&) {
    // Strict on purpose of type: 0, 1 and "true" are refused.
    if (!j.is_boolean()) throwExpected("true or false", j);
    out = j.get<bool>();
  }
  static Json write(const bool& v, RefResolver&) { return v; }
  static void copy(bool& d, const bool& s, const CloneMap&) { d = s; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static std::string kind() { return "int"; }
  static void read(const Json& j, T& out, RefResolver&) {
    if (j.is_number_integer()) {
      const auto v = j.get<long long>();
      // The upper bound is compared as unsigned because the maximum of a 64-bit unsigned type does
      // not fit in long long. The v > 0 test keeps negatives out of that cast, where -5 would turn
      // into a huge number. For an 8-bit unsigned field, 300 fails the upper bound and -1 the
      // lower.
      if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
          (v > 0 && static_cast<unsigned long long>(v) >
                        static_cast<unsigned long long>(std::numeric_limits<T>::max())))
        throw FieldError("integer " + j.dump() + " out of range");
      out = static_cast<T>(v);
      return;
    }
    if (j.is_number_unsigned() &&
        j.get<unsigned long long>() <=
            static_cast<unsigned long long>(std::numeric_limits<T>::max())) {
      out = static_cast<T>(j.get<unsigned long long>());
      return;
    }
    throwExpected("an integer", j);
  }
  static Json write(const T& v, RefResolver&) { return v; }
  static void copy(T& d, const T& s, const CloneMap&) { d = s; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static std::string kind() { return "float"; }
  static void read(const Json& j, T& out, RefResolver&) {
    // Whole numbers are accepted too, so 3 reads as 3.0.
    if (!j.is_number()) throwExpected("a number", j);
    out = j.get<T>();
    // Catches numbers too large for T, such as 1e39 in a float field.
    if (!std::isfinite(out)) throw FieldError("number " + j.dump() + " out of range");
  }
  static Json write(const T& v, RefResolver&) {
    // JSON has no such numbers and the library would print null, so they are written as text. NaN
    // fails both comparisons and ends up as "nan".
    if (!std::isfinite(v)) return Json(v > 0 ? "inf" : v < 0 ? "-inf" : "nan");
    if constexpr (std::is_same_v<T, float>) return jsonFloat(v);
    return Json(v);
  }
  static void copy(T& d, const T& s, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
  static std::string kind() { return "string"; }
  static void read(const Json& j, std::string& out, RefResolver&) {
    if (!j.is_string()) throwExpected("a string", j);
    out = j.get<std::string>();
  }
  static Json write(const std::string& v, RefResolver&) { return v; }
  static void copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string kind() { return "enum"; }
  static void read(const Json& j, E& out, RefResolver& refs) {
    int v = 0;
    // An integer is taken without looking it up in the names, so a combination of flags such as 2
    // | 16 = 18 can be read although no single name stands for it.
    if (j.is_number_integer()) {
      FieldTraits<int>::read(j, v, refs);
    } else if (j.is_string()) {
      if (!EnumNames<E>::value(j.get<std::string>(), v))
        throw FieldError("unknown value " + j.dump());
    } else {
      throwExpected("a name or an integer", j);
    }
    out = static_cast<E>(v);
  }
  static Json write(const E& v, RefResolver&) {
    // The first name in the table with this value is used. A value without a name is written as
    // its integer, which read() accepts again.
    if (auto* n = EnumNames<E>::name(static_cast<int>(v))) return *n;
    return static_cast<int>(v);
  }
  static void copy(E& d, const E& s, const CloneMap&) { d = s; }
};

// Points and vectors as [x, y(, z(, w))].
template <int N, class V>
struct VecTraits {
  static std::string kind() { return "Vec" + std::to_string(N); }
  static void read(const Json& j, V& out, RefResolver&) {
    // The length has to match exactly; no component is filled in by default.
    if (!j.is_array() || j.size() != N)
      throwExpected(N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w]", j);
    for (int i = 0; i < N; ++i) {
      if (!j[i].is_number()) throwExpected("numbers", j);
      // Components go straight into the target, so a failure at the third leaves the first two
      // already changed.
      out[i] = j[i].template get<float>();
      if (!std::isfinite(out[i])) throw FieldError("number " + j[i].dump() + " out of range");
    }
  }
  static Json write(const V& v, RefResolver&) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i)
      a.push_back(jsonFloat(v[i]));
    return a;
  }
  static void copy(V& d, const V& s, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<Vec2> : VecTraits<2, Vec2> {};
template <>
struct FieldTraits<Vec3> : VecTraits<3, Vec3> {};
template <>
struct FieldTraits<Vec4> : VecTraits<4, Vec4> {};

// Rotations as Euler degrees [x, y, z].
template <>
struct FieldTraits<Quat> {
  static std::string kind() { return "rotation"; }
  static void read(const Json& j, Quat& out, RefResolver& refs);
  static Json write(const Quat& v, RefResolver& refs);
  static void copy(Quat& d, const Quat& s, const CloneMap&) { d = s; }
};

// Colours as [r, g, b(, a)] in 0..1, "#RRGGBB(AA)" or a name ("red", "white"...).
template <>
struct FieldTraits<Color> {
  static std::string kind() { return "Color"; }
  static void read(const Json& j, Color& out, RefResolver& refs);
  static Json write(const Color& v, RefResolver& refs);
  static void copy(Color& d, const Color& s, const CloneMap&) { d = s; }
};
// Returns false for an unknown name or malformed hex text, and then leaves `out` unchanged. Names
// are matched with exact case, hex digits in either.
bool parseColor(const std::string& text, Color& out);

template <class T>
struct FieldTraits<std::vector<T>> {
  // Built from the element's kind, so a list of integer lists is "list<list<int>>".
  static std::string kind() { return "list<" + FieldTraits<T>::kind() + ">"; }
  static void read(const Json& j, std::vector<T>& out, RefResolver& refs) {
    if (!j.is_array()) throwExpected("a list", j);
    // Elements start from T's defaults, not from the old list, and the old list stays whole if any
    // element fails.
    std::vector<T> v(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        FieldTraits<T>::read(j[i], v[i], refs);
      } catch (const FieldError& e) {
        // Nested lists add up: a bad first item in the second inner list is reported as "[1]: [0]:
        // ...".
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
    out = std::move(v);
  }
  static Json write(const std::vector<T>& v, RefResolver& refs) {
    Json a = Json::array();
    for (const auto& x : v)
      a.push_back(FieldTraits<T>::write(x, refs));
    return a;
  }
  // Goes element by element because assigning the whole vector would skip the remapping of
  // references that T's own copy may do through `map`.
  static void copy(std::vector<T>& d, const std::vector<T>& s, const CloneMap& map) {
    d.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
      FieldTraits<T>::copy(d[i], s[i], map);
  }
};

// --- records: plain structs whose fields are listed by `static void reflect(RecordFields<T>&)`

template <class R>
class RecordFields {
 public:
  // Adds one field, with `name` as its JSON key, and returns the object so that calls can be
  // chained. The lambdas hold only the member pointer and cast the void pointer back to R, so
  // `self`, `dst` and `src` must point at the record itself and not at the component around it.
  template <class F>
  RecordFields& field(const char* name, F R::*member) {
    FieldInfo f;
    f.name = name;
    f.kind = FieldTraits<F>::kind();
    f.read = [member](void* self, const Json& j, RefResolver& refs) {
      FieldTraits<F>::read(j, static_cast<R*>(self)->*member, refs);
    };
    f.write = [member](const void* self, RefResolver& refs) {
      return FieldTraits<F>::write(static_cast<const R*>(self)->*member, refs);
    };
    f.copy = [member](void* dst, const void* src, const CloneMap& map) {
      FieldTraits<F>::copy(static_cast<R*>(dst)->*member, static_cast<const R*>(src)->*member, map);
    };
    fields.push_back(std::move(f));
    return *this;
  }
  std::vector<FieldInfo> fields;
};

template <class R>
const std::vector<FieldInfo>& recordFields() {
  // reflect() runs once, at the first use of the type, and the list then lives until the program
  // ends, so references to it stay valid.
  static const std::vector<FieldInfo> f = [] {
    RecordFields<R> r;
    R::reflect(r);
    return r.fields;
  }();
  return f;
}

// Reads a JSON object into a record field by field; unknown keys are refused.
void readRecord(const std::vector<FieldInfo>& fields, void* self, const Json& j, RefResolver& refs);
Json writeRecord(const std::vector<FieldInfo>& fields, const void* self, RefResolver& refs);

// Chosen when R::reflect accepts a RecordFields<R>&. Other types drop this specialisation silently
// and do not cause an error here.
template <class R>
struct FieldTraits<R, std::void_t<decltype(R::reflect(std::declval<RecordFields<R>&>()))>> {
  static std::string kind() { return "record"; }
  static void read(const Json& j, R& out, RefResolver& refs) {
    readRecord(recordFields<R>(), &out, j, refs);
  }
  static Json write(const R& v, RefResolver& refs) {
    return writeRecord(recordFields<R>(), &v, refs);
  }
  // FieldInfo allows a null `copy`, but field() sets one on every entry it adds, so it is called
  // without a test. Passing `map` on lets references inside nested records be remapped as well.
  static void copy(R& d, const R& s, const CloneMap& map) {
    for (const auto& f : recordFields<R>())
      f.copy(&d, &s, map);
  }
};

}  // namespace zf
