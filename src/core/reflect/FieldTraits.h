#pragma once
// How one C++ type of field is read from a scene file, written back and copied when a tree is
// cloned. Specialise FieldTraits<T> for a new type; records (plain structs nested in fields) get
// it by declaring `static void reflect(RecordFields<T>&)`.
//
// Reading throws FieldError with a short description; the loader adds where it happened. Writing
// fills `out`. The readers and writers of the fixed types are compiled once (FieldTraits.cpp);
// the templates reach the value through JsonAccess.h, so this header needs only the JSON
// library's forward declarations.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/math/Types.h"
#include "core/reflect/ClassInfo.h"
#include "core/reflect/Context.h"
#include "core/reflect/Enum.h"
#include "core/reflect/JsonAccess.h"

namespace zf {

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
  static void read(const Json& j, bool& out, RefResolver&);
  static void write(const bool& v, RefResolver&, Json& out);
  static void copy(bool& d, const bool& s, const CloneMap&) { d = s; }
};

// Integers in the type's range; compiled for the standard integer types.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static std::string kind() { return "int"; }
  static void read(const Json& j, T& out, RefResolver&);
  static void write(const T& v, RefResolver&, Json& out);
  static void copy(T& d, const T& s, const CloneMap&) { d = s; }
};

// Finite numbers; written as "inf", "-inf" or "nan" when not. Compiled for float and double.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static std::string kind() { return "float"; }
  static void read(const Json& j, T& out, RefResolver&);
  static void write(const T& v, RefResolver&, Json& out);
  static void copy(T& d, const T& s, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
  static std::string kind() { return "string"; }
  static void read(const Json& j, std::string& out, RefResolver&);
  static void write(const std::string& v, RefResolver&, Json& out);
  static void copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
};

// An enum value by its name (EnumNames) or its number.
int readEnumValue(const Json& j, const std::vector<std::pair<std::string, int>>& names,
                  RefResolver& refs);
void writeEnumValue(int v, const std::vector<std::pair<std::string, int>>& names, Json& out);

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string kind() { return "enum"; }
  static void read(const Json& j, E& out, RefResolver& refs) {
    out = static_cast<E>(readEnumValue(j, EnumNames<E>::table(), refs));
  }
  static void write(const E& v, RefResolver&, Json& out) {
    writeEnumValue(static_cast<int>(v), EnumNames<E>::table(), out);
  }
  static void copy(E& d, const E& s, const CloneMap&) { d = s; }
};

// Points and vectors as [x, y(, z(, w))]; compiled for Vec2, Vec3 and Vec4.
template <int N, class V>
struct VecTraits {
  static std::string kind() { return "Vec" + std::to_string(N); }
  static void read(const Json& j, V& out, RefResolver&);
  static void write(const V& v, RefResolver&, Json& out);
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
  static void write(const Quat& v, RefResolver& refs, Json& out);
  static void copy(Quat& d, const Quat& s, const CloneMap&) { d = s; }
};

// Colours as [r, g, b(, a)] in 0..1, "#RRGGBB(AA)" or a name ("red", "white"...).
template <>
struct FieldTraits<Color> {
  static std::string kind() { return "Color"; }
  static void read(const Json& j, Color& out, RefResolver& refs);
  static void write(const Color& v, RefResolver& refs, Json& out);
  static void copy(Color& d, const Color& s, const CloneMap&) { d = s; }
};
// Returns false for an unknown name or malformed hex text, and then leaves `out` unchanged. Names
// are matched with exact case, hex digits in either.
bool parseColor(const std::string& text, Color& out);

template <class T>
struct FieldTraits<std::vector<T>> {
  static std::string kind() { return "list<" + FieldTraits<T>::kind() + ">"; }
  static void read(const Json& j, std::vector<T>& out, RefResolver& refs) {
    const std::size_t n = jsonio::listSize(j, "a list");
    std::vector<T> v(n);
    for (std::size_t i = 0; i < n; ++i) {
      try {
        FieldTraits<T>::read(jsonio::item(j, i), v[i], refs);
      } catch (const FieldError& e) {
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
    out = std::move(v);
  }
  static void write(const std::vector<T>& v, RefResolver& refs, Json& out) {
    jsonio::setList(out);
    for (const auto& x : v)
      FieldTraits<T>::write(x, refs, jsonio::append(out));
  }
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
  template <class F>
  RecordFields& field(const char* name, F R::*member) {
    FieldInfo f;
    f.name = name;
    f.kind = FieldTraits<F>::kind();
    f.read = [member](void* self, const Json& j, RefResolver& refs) {
      FieldTraits<F>::read(j, static_cast<R*>(self)->*member, refs);
    };
    f.writeTo = [member](const void* self, RefResolver& refs, Json& out) {
      FieldTraits<F>::write(static_cast<const R*>(self)->*member, refs, out);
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
void writeRecord(const std::vector<FieldInfo>& fields, const void* self, RefResolver& refs,
                 Json& out);

template <class R>
struct FieldTraits<R, std::void_t<decltype(R::reflect(std::declval<RecordFields<R>&>()))>> {
  static std::string kind() { return "record"; }
  static void read(const Json& j, R& out, RefResolver& refs) {
    readRecord(recordFields<R>(), &out, j, refs);
  }
  static void write(const R& v, RefResolver& refs, Json& out) {
    writeRecord(recordFields<R>(), &v, refs, out);
  }
  static void copy(R& d, const R& s, const CloneMap& map) {
    for (const auto& f : recordFields<R>())
      f.copy(&d, &s, map);
  }
};

}  // namespace zf
