/*
 * Turns the JSON description of an animator controller into an AnimatorController, refusing the
 * whole description at the first mistake. A Reader fills the controller in one pass: parameters,
 * then motions, then layers, because conditions, blends, curves and states name things read
 * earlier and are stored as indexes into those lists. The small helpers at the top fetch one field
 * each and check its kind. Every reading step passes down a "where" string that grows with the
 * depth, so an error thrown far down still tells its full place. A registration at the end makes
 * the asset library use the same entry point for its "animators" kind.
 */
#include "core/anim/ControllerFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>

#include <nlohmann/json.hpp>

#include "core/anim/NameHash.h"
#include "core/scene/Assets.h"

namespace zf {

namespace {

using Json = nlohmann::json;

// Never returns, so callers go on after a check as if it had held, for example by using a pointer
// they have just tested.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw ControllerError(where + ": " + what);
}

std::string inQuotes(const std::string& s) {
  return "\"" + s + "\"";
}

// Refuses non-objects and keys not in the list. Optional fields fall back silently when absent, so
// without this a misspelt "exittime" would simply be ignored. Callers run it before fetching
// fields, which also means the helpers below can take an object for granted.
void checkKeys(const Json& j, const std::string& where,
               std::initializer_list<const char*> allowed) {
  if (!j.is_object()) fail(where, "expected an object, got " + j.dump());
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; }))
      fail(where, it.key() + ": unknown key");
}

// Returns null for an absent key. The pointer looks into the description itself, so it is good
// only while that description lives unchanged.
const Json* member(const Json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

// The fallback stands in only for an absent key; a value of the wrong kind is an error.
float number(const Json& j, const char* key, float fallback, const std::string& where) {
  const Json* v = member(j, key);
  if (!v) return fallback;
  if (!v->is_number()) fail(where + ": " + key, "expected a number, got " + v->dump());
  // The check is made after narrowing to float, so a number that is fine as a double but too large
  // for a float, such as 1e39, is refused rather than stored as infinity.
  if (!std::isfinite(v->get<float>())) fail(where + ": " + key, v->dump() + " out of range");
  return v->get<float>();
}

// Takes only JSON true and false; 0 and 1 are numbers and are refused.
bool flag(const Json& j, const char* key, bool fallback, const std::string& where) {
  const Json* v = member(j, key);
  if (!v) return fallback;
  if (!v->is_boolean()) fail(where + ": " + key, "expected true or false, got " + v->dump());
  return v->get<bool>();
}

// "Required" asks only that the key is present. An empty string passes, so a caller that can't use
// one has to test for it, as readState does for an event's function.
std::string text(const Json& j, const char* key, const std::string& where, bool required) {
  const Json* v = member(j, key);
  if (!v) {
    if (required) fail(where + ": " + key, "missing");
    return {};
  }
  if (!v->is_string()) fail(where + ": " + key, "expected a string, got " + v->dump());
  return v->get<std::string>();
}

// An absent list reads the same as an empty one. The empty array is static because the result is a
// reference and must outlive the call.
const Json& list(const Json& j, const char* key, const std::string& where) {
  static const Json kEmpty = Json::array();
  const Json* v = member(j, key);
  if (!v) return kEmpty;
  if (!v->is_array()) fail(where + ": " + key, "expected a list, got " + v->dump());
  return *v;
}

std::string trim(std::string s) {
  // Takes an unsigned char because isspace is undefined for negative values, which a plain char
  // can hold for non-ASCII text.
  auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), space));
  // The reverse search finds the last non-space character, and base() gives the position just
  // after it, where the tail to erase begins. For an all-blank string the line above has already
  // removed everything and this erases nothing.
  s.erase(std::find_if_not(s.rbegin(), s.rend(), space).base(), s.end());
  return s;
}

// Holds what is needed while one description is read: the controller being filled, and the motion
// names, which the finished controller refers to by index only. A failed check throws out of it
// and leaves the controller half filled, so the caller must drop it.
class Reader {
 public:
  explicit Reader(AnimatorController& c) : m_c(c) {}

  void read(const Json& j) {
    checkKeys(j, "controller", {"parameters", "motions", "layers"});
    // Parameters go first: parameter() searches the controller's own list, so anything that names
    // one can be read only once that list is complete.
    readParameters(list(j, "parameters", "controller"));
    // Fetched with member() rather than list() because motions are an object keyed by name.
    // Without it no motion is known, and a state that names one is refused.
    if (const Json* m = member(j, "motions")) readMotions(*m);
    const Json& layers = list(j, "layers", "controller");
    if (layers.empty()) fail("controller", "no layers");
    for (std::size_t i = 0; i < layers.size(); ++i)
      readLayer(layers[i], "layers[" + std::to_string(i) + "]");
  }

 private:
  void readParameters(const Json& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
      const std::string where = "parameters[" + std::to_string(i) + "]";
      const Json& p = params[i];
      checkKeys(p, where, {"name", "type", "default"});
      AnimatorParameter out;
      out.name = text(p, "name", where, true);
      out.hash = nameHash(out.name);
      const std::string type = text(p, "type", where, true);
      if (type == "float") {
        out.type = ParameterType::Float;
        out.defaultFloat = number(p, "default", 0, where);
      } else if (type == "int") {
        out.type = ParameterType::Int;
        const Json* d = member(p, "default");
        // A number written with a decimal point is not an integer to the JSON library, so 1.0 is
        // refused here as well as 1.5.
        if (d && !d->is_number_integer()) fail(where + ": default", "expected an integer");
        out.defaultInt = d ? d->get<int>() : 0;
      } else if (type == "bool") {
        out.type = ParameterType::Bool;
        out.defaultBool = flag(p, "default", false, where);
      } else if (type == "trigger") {
        out.type = ParameterType::Trigger;
        if (member(p, "default")) fail(where, "a trigger has no default");
      } else {
        fail(where + ": type", "unknown type " + inQuotes(type) + " (float, int, bool or trigger)");
      }
      // Parameters are looked up by hash, so two names sharing one would make the second
      // unreachable. The name is compared first so that a plain duplicate gets the clearer
      // message.
      for (const auto& other : m_c.parameters) {
        if (other.name == out.name) fail(where, "parameter " + inQuotes(out.name) + " twice");
        if (other.hash == out.hash)
          fail(where, "parameters " + inQuotes(other.name) + " and " + inQuotes(out.name) +
                          " have the same hash");
      }
      m_c.parameters.push_back(std::move(out));
    }
  }

  // Returns at least one key, with times strictly increasing inside 0..1. Times 0, 0.5, 0.5 fail
  // at the third key, because an equal time is refused too. The first key need not be at 0 nor the
  // last at 1.
  std::vector<Motion::Key> readKeys(const Json& keys, const std::string& where) {
    if (!keys.is_array() || keys.empty()) fail(where, "expected a list of [t, x, y, z] keys");
    std::vector<Motion::Key> out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const Json& k = keys[i];
      const std::string at = where + "[" + std::to_string(i) + "]";
      if (!k.is_array() || k.size() != 4 ||
          !std::all_of(k.begin(), k.end(), [](const Json& v) { return v.is_number(); }))
        fail(at, "expected [t, x, y, z], got " + k.dump());
      const float t = k[0].get<float>();
      if (t < 0 || t > 1) fail(at, "time " + k[0].dump() + " outside 0..1");
      if (!out.empty() && t <= out.back().time) fail(at, "times must increase");
      out.push_back({t, Vec3(k[1].get<float>(), k[2].get<float>(), k[3].get<float>())});
    }
    return out;
  }

  // The JSON library walks an object in key order, so motions are numbered by name and not by
  // their place in the text.
  void readMotions(const Json& motions) {
    if (!motions.is_object()) fail("motions", "expected an object of named motions");
    for (auto it = motions.begin(); it != motions.end(); ++it) {
      const std::string where = "motions " + inQuotes(it.key());
      const Json& m = it.value();
      checkKeys(m, where, {"length", "velocity", "rotations", "offsets"});
      Motion out;
      out.name = it.key();
      out.length = number(m, "length", 1, where);
      if (!(out.length > 0)) fail(where + ": length", "must be above 0");
      if (const Json* v = member(m, "velocity")) {
        if (!v->is_array() || v->size() != 3 ||
            !std::all_of(v->begin(), v->end(), [](const Json& x) { return x.is_number(); }))
          fail(where + ": velocity", "expected [x, y, z]");
        out.velocity = Vec3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
      }
      // Both kinds of track have the same shape, an object of bones with [t, x, y, z] keys, so one
      // loop reads them; the first letter of the kind then picks where the keys go.
      for (const char* kind : {"rotations", "offsets"}) {
        const Json* tracks = member(m, kind);
        if (!tracks) continue;
        if (!tracks->is_object()) fail(where + ": " + kind, "expected an object of bones");
        for (auto t = tracks->begin(); t != tracks->end(); ++t) {
          const std::string at = where + " / " + kind + " / " + t.key();
          HumanBodyBones bone;
          if (!boneFromName(t.key(), bone)) fail(at, "unknown bone " + inQuotes(t.key()));
          const auto keys = readKeys(t.value(), at);
          if (kind[0] == 'r')
            out.addRotationTrack(bone, keys);
          else
            out.addOffsetTrack(bone, keys);
        }
      }
      // The size before the push is the index the motion is about to get, so this must come before
      // the push, which also moves the name away.
      m_motionIndex[out.name] = static_cast<int>(m_c.motions.size());
      m_c.motions.push_back(std::move(out));
    }
  }

  // Finds by hash, then compares the name itself: an undeclared name that happens to hash like a
  // declared parameter would otherwise be bound to it without a word.
  int parameter(const std::string& name, const std::string& where) const {
    const int i = m_c.parameterIndex(nameHash(name));
    if (i < 0 || m_c.parameters[static_cast<std::size_t>(i)].name != name)
      fail(where, "unknown parameter " + inQuotes(name));
    return i;
  }

  // Takes an index that parameter() has returned; the range is not checked again.
  ParameterType typeOf(int parameter) const {
    return m_c.parameters[static_cast<std::size_t>(parameter)].type;
  }

  // Looks for a comparison first and falls back to a bare or negated name. "Speed > 0.1" splits at
  // position 6 into "Speed" and "0.1" and becomes parameter Speed, mode Greater, threshold 0.1.
  // "!Grounded" holds no operator and becomes IfNot on Grounded.
  AnimatorCondition readCondition(const Json& j, const std::string& where) {
    if (!j.is_string())
      fail(where, "expected a condition such as \"Speed > 0.1\", got " + j.dump());
    const std::string s = trim(j.get<std::string>());
    const std::string at = where + " " + inQuotes(s);
    AnimatorCondition c;
    using Mode = AnimatorCondition::Mode;
    struct Op {
      const char* text;
      Mode mode;
    };
    static const Op kOps[] = {
        {"==", Mode::Equals}, {"!=", Mode::NotEqual}, {">", Mode::Greater}, {"<", Mode::Less}};
    // The first operator in the table that occurs anywhere in the text decides the split, so a
    // parameter whose name contains one of them can't be used in a condition. There is no ">=":
    // "Lives >= 1" splits at ">" and leaves "= 1", which fails as a number.
    for (const Op& op : kOps) {
      const auto pos = s.find(op.text);
      if (pos == std::string::npos) continue;
      const std::string name = trim(s.substr(0, pos));
      const std::string value = trim(s.substr(pos + std::string(op.text).size()));
      char* end = nullptr;
      const float v = std::strtof(value.c_str(), &end);
      // strtof must have consumed the whole text, so "0.1s" is refused. The empty case needs its
      // own test, since there the end pointer also stands on the terminator.
      if (value.empty() || *end != '\0') fail(at, "expected a number after " + inQuotes(op.text));
      c.parameter = parameter(name, at);
      c.mode = op.mode;
      c.threshold = v;
      const ParameterType t = typeOf(c.parameter);
      const bool ordered = op.mode == Mode::Greater || op.mode == Mode::Less;
      // Ordering applies to floats and ints, equality to ints alone. Bools and triggers are tested
      // by name instead, further down.
      if (ordered ? (t != ParameterType::Float && t != ParameterType::Int)
                  : t != ParameterType::Int)
        fail(at, inQuotes(op.text) + " does not apply to the " + parameterTypeName(t) + " " +
                     inQuotes(name));
      return c;
    }
    // Reached only when no operator was found, so the "!" here can't be the start of "!=".
    const bool negated = !s.empty() && s[0] == '!';
    const std::string name = trim(negated ? s.substr(1) : s);
    c.parameter = parameter(name, at);
    c.mode = negated ? Mode::IfNot : Mode::If;
    const ParameterType t = typeOf(c.parameter);
    // A bare name fits a bool or a trigger, while "!name" fits only a bool: there is no condition
    // for a trigger that is not set.
    if (t != ParameterType::Bool && !(t == ParameterType::Trigger && !negated))
      fail(at, std::string(negated ? "\"!name\"" : "a bare name") + " does not apply to the " +
                   parameterTypeName(t) + " " + inQuotes(name) +
                   (negated ? "" : " (compare it with > or <)"));
    return c;
  }

  // Needs the map of all the layer's state names, so it can run only after readLayer has collected
  // them. The target must be in the same layer, and a state may name itself.
  AnimatorTransition readTransition(const Json& j, const AnimatorLayer& layer,
                                    const std::map<std::string, int>& states, bool anyState,
                                    const std::string& where) {
    checkKeys(j, where, {"to", "when", "exitTime", "blend"});
    AnimatorTransition t;
    const std::string to = text(j, "to", where, true);
    auto s = states.find(to);
    if (s == states.end())
      fail(where + ": to", "no state " + inQuotes(to) + " in layer " + inQuotes(layer.name));
    t.to = s->second;
    const Json& when = list(j, "when", where);
    for (std::size_t i = 0; i < when.size(); ++i)
      t.conditions.push_back(readCondition(when[i], where + " / when[" + std::to_string(i) + "]"));
    // Presence of the key switches the exit time on, not its value: an explicit 0 still counts as
    // having one. No upper bound is set, so 1.5 is accepted.
    if (member(j, "exitTime")) {
      if (anyState) fail(where + ": exitTime", "a transition from any state has no exit time");
      t.hasExitTime = true;
      t.exitTime = number(j, "exitTime", 0, where);
      if (t.exitTime < 0) fail(where + ": exitTime", "must not be negative");
    }
    // An empty list of conditions holds trivially, so without an exit time nothing would be left
    // to say when the transition is due.
    if (t.conditions.empty() && !t.hasExitTime)
      fail(where, "a transition needs conditions or an exit time");
    t.duration = number(j, "blend", 0, where);
    if (t.duration < 0) fail(where + ": blend", "must not be negative");
    return t;
  }

  // Reads "motion" or "blend" out of a state or a blend's child, calling itself for nested blends.
  // With neither key it returns an empty node, which a state may have but a child may not. The
  // keys of the object itself are checked by the caller, because states and children allow
  // different ones.
  MotionNode readNode(const Json& j, const std::string& where) {
    const Json* motion = member(j, "motion");
    const Json* blend = member(j, "blend");
    if (motion && blend) fail(where, "either \"motion\" or \"blend\", not both");
    MotionNode node;
    if (motion) {
      if (!motion->is_string()) fail(where + ": motion", "expected a motion name");
      auto it = m_motionIndex.find(motion->get<std::string>());
      if (it == m_motionIndex.end())
        fail(where + ": motion", "no motion " + inQuotes(motion->get<std::string>()));
      node.motion = it->second;
    } else if (blend) {
      const std::string at = where + " / blend";
      checkKeys(*blend, at, {"parameter", "motions"});
      node.parameter = parameter(text(*blend, "parameter", at, true), at + ": parameter");
      if (typeOf(node.parameter) != ParameterType::Float)
        fail(at + ": parameter", "a blend needs a float parameter");
      const Json& children = list(*blend, "motions", at);
      if (children.empty()) fail(at, "no motions");
      for (std::size_t i = 0; i < children.size(); ++i) {
        const std::string c = at + " / motions[" + std::to_string(i) + "]";
        checkKeys(children[i], c, {"threshold", "motion", "blend"});
        // number() would quietly supply its fallback for an absent threshold, so presence is
        // tested apart.
        if (!member(children[i], "threshold")) fail(c, "missing \"threshold\"");
        const float threshold = number(children[i], "threshold", 0, c);
        MotionNode child = readNode(children[i], c);
        if (child.empty()) fail(c, "needs \"motion\" or \"blend\"");
        // Strictly increasing, so no two neighbours share a threshold and the gap between them is
        // never zero. Children at 0, 1, 1 fail at the third.
        if (!node.thresholds.empty() && threshold <= node.thresholds.back())
          fail(c + ": threshold", "thresholds must increase");
        // Pushed together with the child, which keeps thresholds and children the same length and
        // in step.
        node.thresholds.push_back(threshold);
        node.children.push_back(std::move(child));
      }
    }
    return node;
  }

  // Keys come in two lengths: [t, v] leaves the rest of the key to the curve's addKey, and [t, v,
  // in, out] gives all four fields. Three numbers are refused.
  ParameterCurve readCurve(const std::string& name, const Json& keys, const std::string& where) {
    ParameterCurve out;
    out.parameter = parameter(name, where);
    if (typeOf(out.parameter) != ParameterType::Float)
      fail(where, "a curve drives a float parameter, " + inQuotes(name) + " is not one");
    if (!keys.is_array() || keys.empty()) fail(where, "expected a list of [t, v] keys");
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const Json& k = keys[i];
      const std::string at = where + "[" + std::to_string(i) + "]";
      const bool numbers = k.is_array() && std::all_of(k.begin(), k.end(),
                                                       [](const Json& v) { return v.is_number(); });
      // The size test must come before the elements are indexed. It also stops an empty list, for
      // which the all-numbers test is trivially true.
      if (!numbers || (k.size() != 2 && k.size() != 4))
        fail(at, "expected [t, v] or [t, v, in, out], got " + k.dump());
      const float t = k[0].get<float>();
      if (!out.curve.keys().empty() && t <= out.curve.keys().back().time)
        fail(at, "times must increase");
      if (k.size() == 2)
        out.curve.addKey(t, k[1].get<float>());
      else
        out.curve.addKey(Curve::Key{t, k[1].get<float>(), k[2].get<float>(), k[3].get<float>()});
    }
    return out;
  }

  // Fills in all but the names and hashes, which readLayer has already set, and the transitions,
  // which readLayer adds after this returns.
  void readState(const Json& j, AnimatorState& s, const std::string& where) {
    s.tag = text(j, "tag", where, false);
    s.tagHash = nameHash(s.tag);
    // An absent length stays 0, the value that means "as long as what it plays", so 0 has to pass
    // the check below.
    s.length = number(j, "length", 0, where);
    if (s.length < 0) fail(where + ": length", "must not be negative");
    s.speed = number(j, "speed", 1, where);
    s.loop = flag(j, "loop", true, where);
    s.motion = readNode(j, where);
    if (const Json* curves = member(j, "curves")) {
      if (!curves->is_object()) fail(where + ": curves", "expected an object of parameters");
      for (auto it = curves->begin(); it != curves->end(); ++it)
        s.curves.push_back(readCurve(it.key(), it.value(), where + " / curves / " + it.key()));
    }
    const Json& events = list(j, "events", where);
    for (std::size_t i = 0; i < events.size(); ++i) {
      const std::string at = where + " / events[" + std::to_string(i) + "]";
      checkKeys(events[i], at, {"time", "function", "int"});
      AnimationEvent e;
      // An event has no sensible default time, and number() would silently place it at 0.
      if (!member(events[i], "time")) fail(at, "missing \"time\"");
      e.time = number(events[i], "time", 0, at);
      if (e.time < 0 || e.time > 1) fail(at + ": time", "outside 0..1");
      e.function = text(events[i], "function", at, true);
      if (e.function.empty()) fail(at + ": function", "empty");
      const Json* arg = member(events[i], "int");
      if (arg && !arg->is_number_integer()) fail(at + ": int", "expected an integer");
      e.intParameter = arg ? arg->get<int>() : 0;
      s.events.push_back(std::move(e));
    }
    // Events may be written in any order but are kept by time. The sort is stable so that events
    // at the same time keep the order of the file: a at 0.5, b at 0.2, c at 0.5 end up as b, a, c.
    std::stable_sort(
        s.events.begin(), s.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }

  // Builds the layer apart and adds it to the controller only when complete, so the search for a
  // duplicate name sees just the layers before it. Errors after the name is known show both the
  // index and the name.
  void readLayer(const Json& j, const std::string& index) {
    checkKeys(j, index, {"name", "weight", "ikPass", "default", "anyState", "states"});
    AnimatorLayer layer;
    layer.name = text(j, "name", index, true);
    const std::string where = index + " " + inQuotes(layer.name);
    for (const auto& other : m_c.layers)
      if (other.name == layer.name) fail(where, "layer " + inQuotes(layer.name) + " twice");
    // An out-of-range weight is brought into 0..1 rather than refused: 1.5 becomes 1.
    layer.weight = std::clamp(number(j, "weight", 1, where), 0.0f, 1.0f);
    layer.ikPass = flag(j, "ikPass", false, where);

    const Json& states = list(j, "states", where);
    if (states.empty()) fail(where, "no states");
    // Names first, so transitions may name states further down.
    std::map<std::string, int> byName;
    for (std::size_t i = 0; i < states.size(); ++i) {
      const std::string at = where + " / states[" + std::to_string(i) + "]";
      checkKeys(states[i], at,
                {"name", "tag", "length", "speed", "loop", "motion", "blend", "curves", "events",
                 "transitions"});
      AnimatorState s;
      s.name = text(states[i], "name", at, true);
      s.nameHash = nameHash(s.name);
      // The path is the layer's name, a dot and the state's name, such as "Base.Locomotion".
      // Changing its form would break AnimatorStateInfo::isName for callers that pass a path.
      s.fullPathHash = nameHash(layer.name + "." + s.name);
      // The stored index is the place in the list. Each entry adds exactly one state, so states[i]
      // and layer.states[i] stay the same state in the loop below.
      if (!byName.emplace(s.name, static_cast<int>(i)).second)
        fail(at, "state " + inQuotes(s.name) + " twice");
      layer.states.push_back(std::move(s));
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
      // The reference stays good through the loop body because layer.states no longer grows.
      AnimatorState& s = layer.states[i];
      const std::string at = where + " / states " + inQuotes(s.name);
      readState(states[i], s, at);
      const Json& transitions = list(states[i], "transitions", at);
      for (std::size_t t = 0; t < transitions.size(); ++t)
        s.transitions.push_back(readTransition(transitions[t], layer, byName, false,
                                               at + " / transitions[" + std::to_string(t) + "]"));
    }
    const Json& any = list(j, "anyState", where);
    for (std::size_t t = 0; t < any.size(); ++t)
      layer.anyState.push_back(readTransition(any[t], layer, byName, true,
                                              where + " / anyState[" + std::to_string(t) + "]"));

    // Absent or empty leaves defaultState at 0, the first state listed, which exists because an
    // empty list of states was refused above.
    const std::string def = text(j, "default", where, false);
    if (!def.empty()) {
      auto it = byName.find(def);
      if (it == byName.end()) fail(where + ": default", "no state " + inQuotes(def));
      layer.defaultState = it->second;
    }
    m_c.layers.push_back(std::move(layer));
  }

  // Not owned; must outlive the reader.
  AnimatorController& m_c;
  // Motion name to index in m_c.motions, filled by readMotions and used by readNode.
  std::map<std::string, int> m_motionIndex;
};

// Exists for its initialiser, which runs once during static initialisation and registers the kind
// without anyone calling a function here. The value itself carries no meaning.
const bool kRegistered = [] {
  AssetLibrary::registerKind<AnimatorController>(
      "animators",
      [](const Json& description, const std::string& name, AssetLibrary&) {
        // The asset library names the file before the place in it.
        return readController(description, name);
      },
      "animators");
  return true;
}();

}  // namespace

// The controller is returned only when all of it was read. If the reader throws, the shared
// pointer goes out of scope and takes the half-filled controller with it.
std::shared_ptr<AnimatorController> readController(const Json& description,
                                                   const std::string& name) {
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  Reader(*c).read(description);
  return c;
}

}  // namespace zf
