/*
 * Holds the parts of field conversion that need no template: error text, float output, rotations,
 * colours and the walk over a record's fields. A record is read by looking up each JSON key in its
 * field list and calling that field's reader, which may come back here for a nested record. Errors
 * gain the field name at each level on the way out.
 */
#include "core/reflect/FieldTraits.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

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

double jsonFloat(float v) {
  char buf[32];
  // to_chars gives the shortest digits that identify the float and writes no terminator, hence the
  // byte kept free. 0.1f becomes "0.1" and then the double 0.1, where a direct cast would print
  // 0.10000000149011612.
  auto r = std::to_chars(buf, buf + sizeof buf - 1, v);
  *r.ptr = '\0';
  return std::strtod(buf, nullptr);
}

void throwExpected(const char* what, const Json& got) {
  // A number given for a bool reads "expected true or false, got an integer 3".
  std::string text = got.dump();
  text = shortText(text, 40);
  throw FieldError(std::string("expected ") + what + ", got " + jsonTypeName(got) + " " + text);
}

void FieldTraits<Quat>::read(const Json& j, Quat& out, RefResolver& refs) {
  // Read into a local first, so a bad component throws before the rotation is touched.
  Vec3 e;
  FieldTraits<Vec3>::read(j, e, refs);
  out = math::euler(e);
}

Json FieldTraits<Quat>::write(const Quat& v, RefResolver& refs) {
  return FieldTraits<Vec3>::write(math::eulerAngles(v), refs);
}

namespace {
struct NamedColor {
  const char* name;
  Color color;
};
constexpr NamedColor kNamed[] = {
    {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
    {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
    {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.65f, 0, 1}},    {"clear", {0, 0, 0, 0}},
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

bool parseColor(const std::string& text, Color& out) {
  if (!text.empty() && text[0] == '#') {
    const std::size_t n = text.size() - 1;
    if (n != 6 && n != 8) return false;
    float c[4] = {0, 0, 0, 1};
    // Two digits make one channel: in "#FF8000" the second pair is 8 * 16 + 0 = 128, about 0.502.
    // Six digits fill three channels and leave alpha at 1.
    for (std::size_t i = 0; i < n / 2; ++i) {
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
  float c[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) throwExpected("numbers", j);
    c[i] = j[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
}

Json FieldTraits<Color>::write(const Color& v, RefResolver&) {
  return Json{jsonFloat(v.r), jsonFloat(v.g), jsonFloat(v.b), jsonFloat(v.a)};
}

void readRecord(const std::vector<FieldInfo>& fields, void* self, const Json& j,
                RefResolver& refs) {
  if (!j.is_object()) throwExpected("an object", j);
  // Keys that are absent leave their fields as they were. If one fails, the fields read before it
  // keep their new values.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* f = nullptr;
    for (const auto& x : fields)
      if (x.name == it.key()) f = &x;
    if (!f) throw FieldError("unknown field \"" + it.key() + "\"");
    try {
      f->read(self, it.value(), refs);
    } catch (const FieldError& e) {
      throw FieldError(it.key() + ": " + e.what());
    }
  }
}

Json writeRecord(const std::vector<FieldInfo>& fields, const void* self, RefResolver& refs) {
  // The JSON object sorts its keys, so registration order is not kept in the output.
  Json o = Json::object();
  for (const auto& f : fields)
    o[f.name] = f.write(self, refs);
  return o;
}

}  // namespace zf
