/*
 * Converts curves to and from JSON key lists. read() takes the keys in order through readKey(),
 * which adds each one to a local curve and hands its time back for the ordering check. Errors gain
 * the key's index on the way out, and write() spells every key with both tangents.
 */
#include "core/reflect/CurveField.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace zf {

namespace {

// The finite check is made on the float, so 1e39, which is a valid double, is refused as out of
// range.
float finiteNumber(const Json& j, const char* what) {
  if (!j.is_number()) throwExpected(what, j);
  const float v = j.get<float>();
  if (!std::isfinite(v)) throw FieldError(std::string(what) + " out of range: " + j.dump());
  return v;
}

// A slope; infinite ones (steps) are spelt as text because JSON has no infinity.
float tangent(const Json& j) {
  if (j.is_string()) {
    const auto s = j.get<std::string>();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
  }
  if (!j.is_number()) throwExpected("a number, \"inf\" or \"-inf\"", j);
  return j.get<float>();
}

// The reverse of tangent(): a step slope becomes the text that tangent() accepts.
Json tangentJson(float v) {
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  return jsonFloat(v);
}

// One key into `curve`; its time in `time`.
void readKey(const Json& k, Curve& curve, float& time) {
  if (k.is_array()) {
    if (k.size() != 2) throwExpected("[time, value]", k);
    time = finiteNumber(k[0], "a number for the time");
    curve.addKey(time, finiteNumber(k[1], "a number for the value"));
    return;
  }
  if (!k.is_object()) throwExpected("[time, value] or {\"time\", \"value\", \"in\", \"out\"}", k);
  // Unknown keys are refused so that a misspelt "in" or "out" is reported instead of silently
  // leaving the default slope.
  for (auto it = k.begin(); it != k.end(); ++it)
    if (it.key() != "time" && it.key() != "value" && it.key() != "in" && it.key() != "out")
      throw FieldError("unknown key \"" + it.key() + "\"");
  if (!k.contains("time")) throw FieldError("missing \"time\"");
  if (!k.contains("value")) throw FieldError("missing \"value\"");
  Curve::Key key;
  key.time = time = finiteNumber(k["time"], "a number for the time");
  key.value = finiteNumber(k["value"], "a number for the value");
  if (k.contains("in")) key.inTangent = tangent(k["in"]);
  if (k.contains("out")) key.outTangent = tangent(k["out"]);
  curve.addKey(key);
}

}  // namespace

void FieldTraits<Curve>::read(const Json& j, Curve& out, RefResolver&) {
  if (!j.is_array()) throwExpected("a list of keys", j);
  // Filled apart from `out`, so a bad key leaves the caller's curve as it was.
  Curve curve;
  // Not compared for the first key, which may therefore have a negative time.
  float last = 0;
  for (std::size_t i = 0; i < j.size(); ++i) {
    try {
      float time = 0;
      readKey(j[i], curve, time);
      // A repeated time would silently replace the earlier key.
      if (i > 0 && !(time > last)) throw FieldError("times must increase");
      last = time;
    } catch (const FieldError& e) {
      // Times 0, 2, 1 fail at the third key with "[2]: times must increase".
      throw FieldError("[" + std::to_string(i) + "]: " + e.what());
    }
  }
  out = std::move(curve);
}

void FieldTraits<Curve>::write(const Curve& v, RefResolver&, Json& keys) {
  keys = Json::array();
  for (const Curve::Key& k : v.keys())
    keys.push_back({{"time", jsonFloat(k.time)},
                    {"value", jsonFloat(k.value)},
                    {"in", tangentJson(k.inTangent)},
                    {"out", tangentJson(k.outTangent)}});
}

}  // namespace zf
