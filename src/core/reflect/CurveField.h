#pragma once
// Curve fields in scene files. Include this header in a component that has a Curve field.
//
//   [[0, 0], [1, 2], [3, 1]]                                  keys with automatic tangents
//   [{"time": 0, "value": 0, "in": 0, "out": 2}, ...]         keys with explicit tangents
//
// The two forms may be mixed key by key. Times must increase; "in" and "out" default to 0 and
// take "inf" / "-inf" for a step. A curve is written back in the explicit form.
#include "core/math/Curve.h"
#include "core/reflect/FieldTraits.h"

namespace zf {

template <>
struct FieldTraits<Curve> {
  static std::string kind() { return "Curve"; }
  static void read(const Json& j, Curve& out, RefResolver& refs);
  static void write(const Curve& v, RefResolver& refs, Json& out);
  static void copy(Curve& d, const Curve& s, const CloneMap&) { d = s; }
};

}  // namespace zf
