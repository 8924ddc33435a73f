/*
 * Turns one line of text into an action on the world and a text answer. run() splits the line into
 * words, picks a built-in command or one from m_commands, and returns what that command answers.
 * Commands on objects cut their first word into a path, an optional #Type and a field, then go
 * through resolve() and the class registry to reach the target. Values are read as JSON first; set
 * hands them to the field's own reader, call checks them against the operation's argument kinds.
 * Standard exceptions thrown on the way end in run() as "error: ..." answers.
 */
#include "app/Console.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/Limits.h"
#include "core/engine/Engine.h"
#include "core/object/Reflection.h"
#include "core/object/World.h"
#include "core/reflect/JsonReader.h"
#include "core/scene/LoadError.h"
#include "core/scene/ObjectPath.h"
#include "core/scene/Project.h"
#include "core/scene/SceneManager.h"
#include "core/services/PreferenceStore.h"
#include "record/SavePlayerData.h"

namespace zf {

namespace {

std::string err(const std::string& what) {
  return "error: " + what;
}

// Lets reflected fields that refer to objects or components be read and written as console paths.
// get and set build one on the stack for a single command; it holds plain references, so it must
// not outlive the console or the world.
class ConsoleRefs : public RefResolver {
 public:
  ConsoleRefs(const Console& c, World& world) : m_console(c), m_world(world) {}
  SceneObject* resolveObject(const std::string& path) override {
    // Without a '#', find() gives npos and the whole path is kept, so "/A" and "/A#Type" both lead
    // to object A.
    return m_console.resolve(path.substr(0, path.find('#')));
  }
  Component* resolveComponent(const std::string& path, const ClassInfo& type) override {
    SceneObject* o = resolveObject(path);
    if (!o) return nullptr;
    const auto hash = path.find('#');
    // A path without '#' asks for the field's own type. A class named after '#' must pass
    // isA(type), or a field could be handed a component it cannot hold; an unknown class gives
    // null too.
    const ClassInfo* want =
        hash == std::string::npos ? &type : Registry::find(path.substr(hash + 1));
    return want && want->isA(type) ? o->getComponent(*want) : nullptr;
  }
  // The zf:: is needed: inside the class a plain pathOf would find only these member overloads.
  // Both dereference their pointer, so they must not be given null.
  std::string pathOf(const SceneObject* o) override { return zf::pathOf(*o); }
  std::string pathOf(const Component* c) override {
    return zf::pathOf(c->object()) + "#" + c->classInfo().name;
  }
  AssetLibrary* assets() override { return &m_world.engine().assets(); }

 private:
  const Console& m_console;
  World& m_world;
};

// "PATH.field": the field is after the last '.' that follows the last '/' and '#'.
bool splitField(const std::string& s, std::string& path, std::string& field) {
  // Object names may hold dots, so only a dot in the last part counts: "/Box v1.2/Lid#Door.open"
  // gives "/Box v1.2/Lid#Door" and "open", while "/Box v1.2/Lid" has no field and is refused.
  const auto slash = s.find_last_of("/#");
  const auto dot = s.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  path = s.substr(0, dot);
  field = s.substr(dot + 1);
  // "/A." or ".x" has an empty half and is refused. path and field are already overwritten by
  // then, so callers may use them only after true.
  return !path.empty() && !field.empty();
}

// A value as JSON; a bare word, or one written in quotes, is a string ("12" is text). A word in
// brackets is JSON and read as content is (nesting limited), or refused.
Json parseValue(const Word& word) {
  // Quotes decide the type: set /A.name "12" stores the text 12, but without quotes 12 is a number
  // and the name is refused.
  if (word.quoted) return word.text;
  try {
    return parseJson(word.text, "value");
  } catch (const JsonError&) {
    if (word.text.starts_with('[') || word.text.starts_with('{')) throw;
    return word.text;
  }
}

// The component named after '#' in PATH#Type on the object.
Component* componentAt(const SceneObject& o, const std::string& path, std::string& error) {
  // Callers make sure there is a '#' first. Without one, npos + 1 wraps to 0 and the whole path
  // would be taken for a class name.
  const std::string type = path.substr(path.find('#') + 1);
  const ClassInfo* info = Registry::find(type);
  if (!info) {
    error = "unknown class " + quote(type);
    return nullptr;
  }
  Component* c = o.getComponent(*info);
  if (!c) error = "no " + type + " on " + zf::pathOf(o);
  return c;
}

// Numbers are checked at the door: an int operation never sees a value its type cannot hold
// (1e300, 4294967297), a float one never an infinity. Bools stand for 0 and 1 as before.
bool fitsArgument(const Json& j, ArgKind kind) {
  if (kind != ArgKind::Int && kind != ArgKind::Float) return true;
  if (j.is_boolean()) return true;
  if (!j.is_number()) return false;
  if (kind == ArgKind::Float) return std::fabs(j.get<double>()) <= FLT_MAX;
  // The unsigned test has to come first, because is_number_integer() is true for unsigned values
  // as well. Read as long long, 18446744073709551615 would wrap to -1 and pass the range check
  // below.
  if (j.is_number_unsigned()) return j.get<unsigned long long>() <= INT_MAX;
  if (j.is_number_integer()) {
    const long long v = j.get<long long>();
    return v >= INT_MIN && v <= INT_MAX;
  }
  const double d = j.get<double>();
  // A float is accepted for an int when it is whole and in range: 20.0 passes, 2.5 and 3e9 do not.
  return d >= INT_MIN && d <= INT_MAX && d == std::trunc(d);
}

// Guards the get<int>() in set(). Only integers count here, so 3.0 is refused although an int
// argument of call would take it.
bool fitsLayer(const Json& j) {
  if (j.is_number_unsigned()) return j.get<unsigned long long>() <= 31;
  return j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() <= 31;
}

// Asked only after fitsArgument() has failed, which it can do for Int and Float alone, so two
// texts are enough.
std::string expectedArgument(ArgKind kind) {
  return kind == ArgKind::Int ? "a whole number from -2147483648 to 2147483647"
                              : "a number from -3.4e38 to 3.4e38";
}

// Picks the Value by the JSON's own type, not by the argument's kind, so a Float argument written
// as 20 or 20.0 arrives as an int. fitsArgument() has to run first for Int and Float, as the
// conversions here do not check ranges themselves.
Value toArgument(const Json& j) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return j.get<int>();
  // The magnitude is tested before the cast because converting a double outside int's range is
  // undefined. A whole number such as 1e12 for a Float argument fails this test and goes on as a
  // float below.
  if (j.is_number_float() && std::fabs(j.get<double>()) <= INT_MAX &&
      j.get<double>() == std::trunc(j.get<double>())) {
    return static_cast<int>(j.get<double>());  // 20.0 to an int operation
  }
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  // null, arrays and objects end as a default Value.
  return {};
}

// Three numbers in braces make a JSON array, so the answer has the [x, y, z] shape in which points
// are typed.
Json vec(Vec3 v) {
  return Json{jsonFloat(v.x), jsonFloat(v.y), jsonFloat(v.z)};
}

// Recurses to the leaves, which become {}: a Player with a disabled Gun under it reads
// {"Player":{"Gun (inactive)":{}}}. Names are the keys, so siblings with equal names share one
// entry and the last one fills it. The mark follows an object's own flag; a child of an inactive
// parent is marked only if it is switched off itself.
Json treeOf(const SceneObject& o) {
  Json children = Json::object();
  for (const Transform* t : o.transform().children()) {
    const SceneObject& c = t->object();
    children[c.activeSelf() ? c.name : c.name + " (inactive)"] = treeOf(c);
  }
  return children;
}

}  // namespace

// Each turn of the outer loop makes one word: blanks are skipped, a leading JSON value is taken
// whole, then plain and quoted pieces are joined up to the next blank. /"Main Camera"/Gun is
// therefore the single word /Main Camera/Gun. A blank line gives no words, while "" gives one
// empty word marked as quoted.
std::vector<Word> splitWords(const std::string& line) {
  std::vector<Word> out;
  const std::size_t n = line.size();
  std::size_t i = 0;
  auto blank = [&](std::size_t at) { return line[at] == ' ' || line[at] == '\t'; };
  // \" and \\ stand for themselves; any other backslash is kept as it is.
  auto escaped = [&](std::size_t at) {
    // A backslash at the very end of the line has nothing to escape and stays in the word.
    return line[at] == '\\' && at + 1 < n && (line[at + 1] == '"' || line[at + 1] == '\\');
  };
  while (i < n) {
    while (i < n && blank(i))
      ++i;
    if (i >= n) break;
    Word w;
    // Only a bracket at the start of a word opens a JSON run; in x[1] it is an ordinary character.
    if (line[i] == '[' || line[i] == '{') {
      // JSON runs to its matching bracket and is kept as written, its strings included.
      const std::size_t from = i;
      // Both bracket kinds share one count. [1, [2, 3]] goes 1, 2, 1, 0 and stops at the last
      // bracket. [1} also reaches 0 and comes out as a word, which parseValue() then refuses.
      int depth = 0;
      bool inString = false;
      for (; i < n; ++i) {
        const char c = line[i];
        if (inString) {
          // Steps over the escaped character, so that \" does not end the string and expose the
          // brackets inside it to the count.
          if (c == '\\' && i + 1 < n)
            ++i;
          else if (c == '"')
            inString = false;
        } else if (c == '"') {
          inString = true;
        } else if (c == '[' || c == '{') {
          ++depth;
        } else if ((c == ']' || c == '}') && --depth == 0) {
          break;
        }
      }
      if (i >= n) throw std::invalid_argument("unclosed bracket: " + line.substr(from));
      // The loop stopped on the closing bracket; ++i takes it into the word and moves past it.
      w.text = line.substr(from, ++i - from);
    }
    // Also runs after a JSON value, so text touching its bracket joins the same word: [1]x is one
    // word.
    while (i < n && !blank(i)) {
      if (escaped(i)) {
        w.text += line[i + 1];
        i += 2;
      } else if (line[i] == '"') {
        const std::size_t from = i++;
        w.quoted = true;
        while (i < n && line[i] != '"') {
          // Drops the backslash; the next line then copies the escaped character without testing
          // whether it is a closing quote.
          if (escaped(i)) ++i;
          w.text += line[i++];
        }
        if (i >= n) throw std::invalid_argument("unterminated quote: " + line.substr(from));
        ++i;
      } else {
        w.text += line[i++];
      }
    }
    out.push_back(std::move(w));
  }
  return out;
}

// scenes and prefs may be null: the commands that use them check and answer an error. None of the
// three is owned, so they must outlive the console.
Console::Console(World& world, SceneManager* scenes, PreferenceStore* prefs)
    : m_world(world), m_scenes(scenes), m_prefs(prefs) {}

// Splits the root's name from the rest: "/Player/Arm/Gun" has its second slash at 7, which gives
// the root "Player" and leaves "Arm/Gun" for Transform::find(). Paths that do not start with '/'
// give null.
SceneObject* Console::resolve(const std::string& path) const {
  if (path.empty() || path[0] != '/') return nullptr;
  const auto slash = path.find('/', 1);
  const std::string head =
      path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
  for (SceneObject* r : m_world.roots()) {
    if (r->name != head) continue;
    if (slash == std::string::npos) return r;
    // Several roots may share a name. When the rest of the path is not under this one, the loop
    // goes on to the next; a path of just the root's name returns the first match.
    if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->object();
  }
  return nullptr;
}

std::string Console::run(const std::string& line) {
  std::vector<Word> words;
  try {
    words = splitWords(line);
  } catch (const std::invalid_argument& e) {
    return err(e.what());
  }
  if (words.empty()) return err("empty command");
  const std::string cmd = words[0].text;
  words.erase(words.begin());
  // set and call take the Words themselves, since quotes change how their values are read. The
  // other commands need only the text.
  std::vector<std::string> args;
  for (const Word& w : words)
    args.push_back(w.text);
  try {
    if (cmd == "tree") return tree(args);
    if (cmd == "get") return get(args);
    if (cmd == "set") return set(words);
    if (cmd == "call") return call(words);
    if (cmd == "find") return find(args);
    if (cmd == "prefs") return prefsCommand(args);
    if (cmd == "scene") return sceneCommand(args);
    if (cmd == "frames" || cmd == "wait") {
      if (args.size() != 1) return err(cmd + " takes one number");
      const auto n = parseNumber(args[0]);
      if (!n) return err(cmd + ": " + quote(args[0]) + " is not a number");
      // frames rounds down (2.9 runs 2) and wait rounds up, so at least the time asked for passes.
      // At 60 frames a second 0.51 s is 30.6 frames and runs 31. The 1e-9 keeps a tiny division
      // error from turning an exact 30 into 31.
      std::string problem = cmd == "frames" ? checkFrames(*n) : checkSeconds(*n);
      const double count = cmd == "frames" ? std::floor(*n) : std::ceil(*n / m_frameTime - 1e-9);
      // The count needs a limit of its own, because a permitted time can still be too many frames:
      // 1e7 seconds at 60 a second is 6e8, six times kMaxFrames. It also keeps the cast to long
      // long in range.
      if (problem.empty() && count > static_cast<double>(kMaxFrames))
        problem = "at most " + std::to_string(kMaxFrames) + " frames at a time";
      if (!problem.empty()) return err(cmd + ": " + problem);
      // With no advance callback set, the command still answers ok and no frame runs.
      if (m_advance) m_advance(static_cast<long long>(count));
      return "ok";
    }
    if (cmd == "load") {
      if (args.size() != 1) return err("load takes a scene name or index");
      if (!m_scenes) return err("no scene manager");
      std::string name = args[0];
      // A scene whose name is all digits wins over the index: "2" means the third entry only if no
      // scene in the build list is called "2".
      if (isDecimal(name) && m_world.engine().project().buildIndexOf(name) < 0) {
        const auto& list = m_world.engine().project().buildList;
        // parseCount() allows its maximum, here the list's size, so the >= below is needed to turn
        // away the index one past the end.
        const auto idx = parseCount(name, list.size());
        if (!idx || *idx >= list.size()) return err("no scene with index " + quote(name));
        name = list[*idx];
      }
      if (m_world.engine().project().buildIndexOf(name) < 0)
        return err("no scene " + quote(name) + " in the build list");
      // Comes after the name has been checked, so a mistyped scene leaves the running one
      // untouched, and before loadNow(), so the callback still finds the old scene.
      if (m_beforeLoad) m_beforeLoad();
      m_scenes->loadNow(name);
      return "ok";
    }
    if (cmd == "timescale") {
      if (args.size() != 1) return err("timescale takes one number");
      const auto scale = parseNumber(args[0]);
      if (!scale) return err("timescale: " + quote(args[0]) + " is not a number");
      // Checked as a double, before the cast to float can round it.
      if (auto problem = checkTimeScale(*scale); !problem.empty())
        return err("timescale: " + problem);
      m_world.clock().setTimeScale(static_cast<float>(*scale));
      return "ok";
    }
    if (cmd == "quit") {
      m_world.requestQuit(0);
      return "ok";
    }
    // Looked up last, so an added command with a built-in's name is not reached through run().
    if (auto it = m_commands.find(cmd); it != m_commands.end()) return it->second(args);
    return err("unknown command " + quote(cmd));
  } catch (const LoadError& e) {
    // LoadError and FieldError texts are answered as they are; other exceptions get the command's
    // name in front.
    return err(e.what());
  } catch (const FieldError& e) {
    return err(e.what());
  } catch (const std::exception& e) {
    return err(cmd + ": " + e.what());
  }
}

std::string Console::tree(const std::vector<std::string>& args) {
  Json out = Json::object();
  if (args.empty()) {
    for (SceneObject* r : m_world.roots())
      out[r->activeSelf() ? r->name : r->name + " (inactive)"] = treeOf(*r);
  } else {
    SceneObject* o = resolve(args[0]);
    if (!o) return err("no object " + shortText(args[0]));
    out[o->name] = treeOf(*o);
  }
  return out.dump();
}

// A path without '#' reads one of a fixed set of object properties; with one, the field is looked
// up by reflection. Answers are JSON, so a name holding a line break is escaped and stays on one
// line.
std::string Console::get(const std::vector<std::string>& args) {
  std::string path, field;
  if (args.size() != 1 || !splitField(args[0], path, field)) return err("get takes PATH.field");
  SceneObject* o = resolve(path.substr(0, path.find('#')));
  if (!o) return err("no object " + shortText(path.substr(0, path.find('#'))));
  ConsoleRefs refs(*this, m_world);
  if (path.find('#') == std::string::npos) {
    const Transform& t = o->transform();
    if (field == "name") return Json(o->name).dump();
    if (field == "tag") return Json(o->tag).dump();
    if (field == "layer") return Json(o->layer()).dump();
    if (field == "active") return Json(o->activeSelf()).dump();
    if (field == "position") return vec(t.position()).dump();
    if (field == "rotation") return vec(t.eulerAngles()).dump();
    if (field == "localPosition") return vec(t.localPosition()).dump();
    if (field == "localScale") return vec(t.localScale()).dump();
    return err("no property " + quote(field) + " on objects");
  }
  std::string error;
  Component* c = componentAt(*o, path, error);
  if (!c) return err(error);
  // The FieldInfo works on an untyped address, so it is looked up on the component's own
  // classInfo() and not on the class named in the path. The same holds in set().
  const FieldInfo* f = c->classInfo().field(field);
  if (!f) return err("no field " + quote(field) + " on " + c->classInfo().name);
  return f->write(static_cast<const void*>(c), refs).dump();
}

std::string Console::set(const std::vector<Word>& args) {
  std::string path, field;
  if (args.size() != 2 || !splitField(args[0].text, path, field))
    return err("set takes PATH.field VALUE");
  SceneObject* o = resolve(path.substr(0, path.find('#')));
  if (!o) return err("no object " + shortText(path.substr(0, path.find('#'))));
  const Json value = parseValue(args[1]);
  ConsoleRefs refs(*this, m_world);
  if (path.find('#') == std::string::npos) {
    Transform& t = o->transform();
    // Returns true so that it can stand in the conditions below, where it runs only once the
    // field's name has matched. A value that is no vector throws FieldError before the setter is
    // reached, which leaves the transform unchanged.
    auto toVec = [&](Vec3& out) {
      FieldTraits<Vec3>::read(value, out, refs);
      return true;
    };
    Vec3 v;
    // A known field with a value of the wrong type falls through to the last else: set /A.active 1
    // is refused because 1 is no boolean. The layer's range is tested ahead of setLayer().
    if (field == "name" && value.is_string())
      o->name = value.get<std::string>();
    else if (field == "tag" && value.is_string())
      o->tag = value.get<std::string>();
    else if (field == "layer" && !fitsLayer(value))
      return err("layer is a whole number from 0 to 31, not " + shortText(value.dump()));
    else if (field == "layer")
      o->setLayer(value.get<int>());
    else if (field == "active" && value.is_boolean())
      o->setActive(value.get<bool>());
    else if (field == "position" && toVec(v))
      t.setPosition(v);
    else if (field == "rotation" && toVec(v))
      t.setEulerAngles(v);
    else if (field == "localPosition" && toVec(v))
      t.setLocalPosition(v);
    else if (field == "localScale" && toVec(v))
      t.setLocalScale(v);
    else
      return err("cannot set " + quote(field) + " of an object to " + shortText(value.dump()));
    return "ok";
  }
  std::string error;
  Component* c = componentAt(*o, path, error);
  if (!c) return err(error);
  const FieldInfo* f = c->classInfo().field(field);
  if (!f) return err("no field " + quote(field) + " on " + c->classInfo().name);
  // A value the field cannot take is reported by an exception, which run() turns into the answer.
  f->read(static_cast<void*>(c), value, refs);
  return "ok";
}

std::string Console::call(const std::vector<Word>& args) {
  std::string path, op;
  if (args.empty() || !splitField(args[0].text, path, op) || path.find('#') == std::string::npos)
    return err("call takes PATH#Type.op [ARGS]");
  SceneObject* o = resolve(path.substr(0, path.find('#')));
  if (!o) return err("no object " + shortText(path.substr(0, path.find('#'))));
  std::string error;
  Component* c = componentAt(*o, path, error);
  if (!c) return err(error);
  const MethodInfo* m = c->classInfo().method(op);
  if (!m) return err("no operation " + quote(op) + " on " + c->classInfo().name);
  // args[0] is the target, hence the - 1. This must precede the loop, which uses m->args[i - 1]
  // for args[i] without a bounds check.
  if (args.size() - 1 > m->args.size())
    return err(op + " takes " + std::to_string(m->args.size()) + " argument" +
               (m->args.size() == 1 ? "" : "s"));
  // Arguments left out are the types' zeros.
  std::vector<Value> values;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const Word& word = args[i];
    const std::string& text = word.text;
    switch (m->args[i - 1]) {
      case ArgKind::Object: {
        // Only the bare word null means no object. In quotes it is looked up as a path and fails,
        // as it has no leading '/'.
        if (!word.quoted && text == "null") {
          values.emplace_back(static_cast<SceneObject*>(nullptr));
          break;
        }
        SceneObject* target = resolve(text);
        if (!target) return err("no object " + shortText(text));
        values.emplace_back(target);
        break;
      }
      case ArgKind::Point: {
        Vec3 p;
        ConsoleRefs refs(*this, m_world);
        // Caught here and not in run(), so that the answer can name the argument's number and the
        // operation.
        try {
          FieldTraits<Vec3>::read(parseValue(word), p, refs);
        } catch (const FieldError&) {
          return err("argument " + std::to_string(i) + " of " + op + " is a point [x, y, z], not " +
                     text);
        }
        values.emplace_back(p);
        break;
      }
      default: {
        const Json value = parseValue(word);
        if (!fitsArgument(value, m->args[i - 1])) {
          return err("argument " + std::to_string(i) + " of " + op + " is " +
                     expectedArgument(m->args[i - 1]) + ", not " + shortText(text));
        }
        values.push_back(toArgument(value));
      }
    }
  }
  // values may be shorter than m->args. Only a null result becomes ok; false, 0 and an empty
  // string are answered as JSON.
  const Json result = m->call(*c, values);
  return result.is_null() ? "ok" : result.dump();
}

// An object is listed once however many matching components it has. A known class that nobody
// carries answers none, which is not an error.
std::string Console::find(const std::vector<std::string>& args) {
  if (args.size() != 1) return err("find takes a class name");
  const ClassInfo* info = Registry::find(args[0]);
  if (!info) return err("unknown class " + quote(args[0]));
  std::string out;
  m_world.visit(
      [&](SceneObject& o) {
        if (o.getComponent(*info)) out += (out.empty() ? "" : "\n") + zf::pathOf(o);
        return true;
      },
      false);
  return out.empty() ? "none" : out;
}

std::string Console::prefsCommand(const std::vector<std::string>& args) {
  if (!m_prefs) return err("no preference store");
  PreferenceStore& p = *m_prefs;
  if (args.empty()) {
    std::string out;
    for (const auto& e : p.entries()) {
      out += (out.empty() ? "" : "\n") + formatEntry(e);
      // Keys of the player record name their field; one stored with another type reads as 0.
      if (const SavePlayerData::Key* k = SavePlayerData::keyNamed(e.key)) {
        out += "\tSavePlayerData." + std::string(k->field);
        if (k->type() != e.type) out += " (wants " + std::string(typeName(k->type())) + ")";
      }
    }
    return out.empty() ? "(empty)" : out;
  }
  const std::string& sub = args[0];
  // A NUL would end the key early wherever it is read as C text.
  if (args.size() > 1 && args[1].find('\0') != std::string::npos)
    return err("a preference key cannot hold a NUL byte");
  if (sub == "set") {
    if (args.size() != 4) return err("prefs set KEY int|float|string VALUE");
    const std::string& key = args[1];
    const std::string& type = args[2];
    const std::string& value = args[3];
    try {
      std::size_t used = 0;
      if (type == "int") {
        // stoll stops at the first character that does not belong to the number and reports the
        // length used, so "12abc" uses 2 of 5 and is refused. Text without a number, or one too
        // large for long long, throws and gets the same answer from the catch.
        const long long v = std::stoll(value, &used);
        if (used != value.size() || v < INT32_MIN || v > INT32_MAX)
          return err("not an int: " + shortText(value));
        p.setInt(key, static_cast<int>(v));
      } else if (type == "float") {
        const float v = std::stof(value, &used);
        // stof also reads "inf" and "nan"; isfinite keeps them out of the store.
        if (used != value.size() || !std::isfinite(v))
          return err("not a float: " + shortText(value));
        p.setFloat(key, v);
      } else if (type == "string") {
        p.setString(key, value);
      } else {
        return err("type must be int, float or string");
      }
    } catch (const std::exception&) {
      return err("not a" + std::string(type == "int" ? "n " : " ") + type + ": " +
                 shortText(value));
    }
    // Each change is saved at once. When save() fails, the setter has already run, so the error
    // concerns the file and not the value in p.
    return p.save() ? "ok" : err("could not save the preference store");
  }
  if (sub == "delete" && args.size() == 2) {
    // Deleting a missing key is an error, so a mistyped key is noticed; clear on an empty store is
    // not.
    if (!p.hasKey(args[1])) return err("no key " + quote(args[1]));
    p.deleteKey(args[1]);
    return p.save() ? "ok" : err("could not save the preference store");
  }
  if (sub == "clear" && args.size() == 1) {
    p.deleteAll();
    return p.save() ? "ok" : err("could not save the preference store");
  }
  return err("prefs takes nothing, set, delete or clear");
}

std::string Console::sceneCommand(const std::vector<std::string>& args) {
  if (!args.empty()) return err("scene takes nothing");
  if (!m_scenes) return err("no scene manager");
  // A scene's name may hold spaces, so the index is what follows the last one.
  return m_scenes->activeSceneName() + " " + std::to_string(m_scenes->activeSceneBuildIndex());
}

}  // namespace zf
