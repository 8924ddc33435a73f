#include "core/reflect/JsonReader.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <vector>

#include "core/log/ErrorText.h"

namespace zf {

namespace {
class NoRefs final : public RefResolver {
 public:
  SceneObject* resolveObject(const std::string&) override { return nullptr; }
  Component* resolveComponent(const std::string&, const ClassInfo&) override { return nullptr; }
  std::string pathOf(const SceneObject*) override { return {}; }
  std::string pathOf(const Component*) override { return {}; }
};

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at "; the
// position and the reason are what matter.
std::string parseMessage(const std::exception& e) {
  std::string what = e.what();
  if (auto pos = what.find("] "); what.starts_with("[json.exception") && pos != std::string::npos)
    what.erase(0, pos + 2);
  if (what.starts_with("parse error at ")) what.erase(0, 15);
  return what;
}

struct Refused {
  std::string what;
};
}  // namespace

RefResolver& noJsonRefs() {
  static NoRefs refs;
  return refs;
}

std::string jsonError(std::string_view file, std::string_view object, std::string_view field,
                      std::string_view what) {
  std::string out;
  for (std::string_view part : {file, object, field}) {
    if (part.empty()) continue;
    out.append(part);
    out.append(": ");
  }
  out.append(what);
  // Values from the file come back cut short: a huge name or string gives a line, not a page.
  return shortErrorLine(out);
}

void throwJsonError(std::string_view file, std::string_view object, std::string_view field,
                    std::string_view what) {
  throw JsonError(jsonError(file, object, field, what));
}

Json parseJson(std::string_view text, const std::string& file) {
  // Keys seen in each open object, to refuse one given twice (the parser keeps the last).
  std::vector<std::set<std::string>> keys;
  auto check = [&](int depth, Json::parse_event_t event, Json& parsed) {
    using E = Json::parse_event_t;
    if (depth > kMaxJsonDepth)
      throw Refused{"nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
    switch (event) {
      case E::object_start:
        keys.emplace_back();
        break;
      case E::object_end:
        if (!keys.empty()) keys.pop_back();
        break;
      case E::key:
        if (!keys.empty() && !keys.back().insert(parsed.get<std::string>()).second)
          throw Refused{parsed.get<std::string>() + ": key given twice"};
        break;
      case E::value:
        if (parsed.is_number_float() && !std::isfinite(parsed.get<double>()))
          throw Refused{"number out of range"};
        break;
      default:
        break;
    }
    return true;
  };
  try {
    return Json::parse(text.begin(), text.end(), check);
  } catch (const Refused& r) {
    throwJsonError(file, {}, {}, r.what);
  } catch (const Json::exception& e) {
    throwJsonError(file, {}, {}, "not valid JSON: " + parseMessage(e));
  }
}

Json readJson(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throwJsonError(file, {}, {}, "cannot be read");
  std::string text;
  char buffer[1 << 14];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxJsonFileBytes) throwJsonError(file, {}, {}, "larger than 16 MiB");
  }
  if (in.bad()) throwJsonError(file, {}, {}, "cannot be read");
  return parseJson(text, file);
}

JsonObject::JsonObject(const Json& j, std::string file, std::string object)
    : m_j(j), m_file(std::move(file)), m_object(std::move(object)) {
  if (!m_j.is_object()) fail("expected an object, got " + jsonTypeName(m_j));
}

void JsonObject::only(std::initializer_list<std::string_view> keys) const {
  for (auto it = m_j.begin(); it != m_j.end(); ++it)
    if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) fail(it.key(), "unknown key");
}

const Json* JsonObject::find(std::string_view key) const {
  auto it = m_j.find(key);
  return it == m_j.end() ? nullptr : &*it;
}

const Json& JsonObject::list(std::string_view key) const {
  static const Json kEmpty = Json::array();
  const Json* v = find(key);
  if (!v) return kEmpty;
  if (!v->is_array()) fail(key, "expected a list, got " + jsonTypeName(*v));
  return *v;
}

JsonObject JsonObject::child(std::string_view key, std::string name) const {
  const Json* v = find(key);
  if (!v) fail(key, "missing");
  if (name.empty()) name = m_object.empty() ? std::string(key) : m_object + "." + std::string(key);
  if (!v->is_object()) fail(key, "expected an object, got " + jsonTypeName(*v));
  return JsonObject(*v, m_file, std::move(name));
}

void JsonObject::fail(std::string_view field, std::string_view what) const {
  throwJsonError(m_file, m_object, field, what);
}

}  // namespace zf
