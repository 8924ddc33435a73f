#include "core/reflect/JsonReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cmath>
#include <fstream>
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
  static NoRefs refs;  // holds nothing: shared by every reader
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

namespace {

// Builds the document as nlohmann's own reader does, refusing on the way what the strict
// reader refuses. (The library's reader with a callback would do the checks, but it scans a
// list's elements after every object in it: a list of a million objects never ends.)
class StrictBuilder final : public nlohmann::json_sax<Json> {
 public:
  Json root;

  bool null() override { return put(nullptr); }
  bool boolean(bool v) override { return put(v); }
  bool number_integer(number_integer_t v) override { return put(v); }
  bool number_unsigned(number_unsigned_t v) override { return put(v); }
  bool number_float(number_float_t v, const string_t&) override {
    if (!std::isfinite(v)) throw Refused{"number out of range"};
    return put(v);
  }
  bool string(string_t& v) override { return put(std::move(v)); }
  bool binary(binary_t&) override { throw Refused{"not valid JSON: binary data"}; }
  bool start_object(std::size_t) override { return open(Json::object()); }
  bool key(string_t& k) override {
    Json& object = *m_open.back();
    if (object.contains(k)) throw Refused{k + ": key given twice"};
    m_slot = &object[k];
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    throw Refused{"not valid JSON: " + parseMessage(e)};
  }

 private:
  // Where a value goes: the root, the end of the open list, or the slot of the last key.
  Json* put(Json&& v) {
    if (m_open.empty()) {
      root = std::move(v);
      return &root;
    }
    Json& top = *m_open.back();
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    *m_slot = std::move(v);
    return m_slot;
  }
  bool open(Json&& container) {
    if (m_open.size() >= static_cast<std::size_t>(kMaxJsonDepth))
      throw Refused{"nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
    // A container is not moved while it is open: nothing follows it in its parent until it
    // closes.
    m_open.push_back(put(std::move(container)));
    return true;
  }
  bool close() {
    m_open.pop_back();
    return true;
  }

  std::vector<Json*> m_open;
  Json* m_slot = nullptr;
};

}  // namespace

Json parseJson(std::string_view text, const std::string& file) {
  // The parser takes a NUL for the end of the input: what follows it would pass unread.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    throwJsonError(file, {}, {}, "not text: a NUL byte at byte " + std::to_string(nul + 1));
  }
  StrictBuilder builder;
  try {
    Json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const Refused& r) {
    throwJsonError(file, {}, {}, r.what);
  } catch (const Json::exception& e) {
    throwJsonError(file, {}, {}, "not valid JSON: " + parseMessage(e));
  }
  return std::move(builder.root);
}

Json readJson(const std::string& file) {
  // A regular file only: a FIFO in its place would hold the start forever, a device never end.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const std::string why = errno == ENOENT ? "" : std::string(" (") + std::strerror(errno) + ")";
    throwJsonError(file, {}, {}, "cannot be read" + why);
  }
  struct stat st {};
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  std::string text;
  bool tooLarge = false, failed = false;
  if (regular) {
    char buffer[1 << 14];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failed = n < 0;
        break;
      }
      text.append(buffer, static_cast<std::size_t>(n));
      if (text.size() > kMaxJsonFileBytes) {
        tooLarge = true;
        break;
      }
    }
  }
  ::close(fd);
  if (!regular) throwJsonError(file, {}, {}, "is not a regular file");
  if (tooLarge) throwJsonError(file, {}, {}, "larger than 16 MiB");
  if (failed) throwJsonError(file, {}, {}, "cannot be read");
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
