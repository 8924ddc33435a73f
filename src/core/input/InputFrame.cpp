/*
 * Converts one frame of input to a line of text and back, in three sections split by '|': held
 * buttons, axes and pointer events. toText escapes the separators inside names, which lets parse
 * split the raw text first and decode each name afterwards. parse builds a frame of its own and
 * hands it over only when every token has been read, so a failure leaves the caller's frame as it
 * was.
 */
#include "core/input/InputFrame.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace zf {

namespace {

bool needsEscape(char c) {
  // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 names, would be
  // negative and be escaped as control characters.
  return c == '%' || c == ',' || c == '|' || c == '=' || static_cast<unsigned char>(c) < 0x20;
}

void appendName(std::string& out, std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char c : name) {
    if (needsEscape(c)) {
      const auto u = static_cast<unsigned char>(c);
      out += '%';
      // Two hex digits, high half first: a comma, 0x2C, becomes "%2C".
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
}

void appendNumber(std::string& out, float v) {
  char buf[32];
  // Shortest text that reads back to the same float: replays stay bit-exact.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the end comes from the returned pointer.
  out.append(buf, r.ptr);
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool readName(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must be there: "%2C" passes, "%2" is refused.
    if (i + 2 >= text.size()) return false;
    const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  // An empty name is an error, so a stray comma as in "A,,B" fails the parse.
  return !out.empty();
}

template <class N>
bool readNumber(std::string_view text, N& out) {
  if (text.empty()) return false;
  N v{};
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The number must fill the whole text, so "1x" is refused.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  if constexpr (std::is_floating_point_v<N>) {
    // from_chars also reads "inf" and "nan".
    if (!std::isfinite(v)) return false;
  }
  out = v;
  return true;
}

std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  // An empty section is an empty list, not a list of one empty name. Elsewhere empty pieces are
  // kept, so "||" gives the three sections parse expects.
  if (text.empty()) return parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

bool fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// Reads a kind letter, then id, x and y, and for a wheel event its amount: "d0:12.5:40" is pointer
// 0 going down at (12.5, 40), "w0:12:40:-1" a wheel event of -1.
bool readPointer(std::string_view token, PointerEvent& e) {
  if (token.empty()) return false;
  switch (token[0]) {
    case 'd':
      e.kind = PointerKind::Down;
      break;
    case 'm':
      e.kind = PointerKind::Move;
      break;
    case 'u':
      e.kind = PointerKind::Up;
      break;
    case 'w':
      e.kind = PointerKind::Wheel;
      break;
    default:
      return false;
  }
  const auto fields = split(token.substr(1), ':');
  const std::size_t want = e.kind == PointerKind::Wheel ? 4 : 3;
  if (fields.size() != want) return false;
  if (!readNumber(fields[0], e.id) || !readNumber(fields[1], e.position.x) ||
      !readNumber(fields[2], e.position.y))
    return false;
  e.wheel = 0;
  return want == 3 || readNumber(fields[3], e.wheel);
}

}  // namespace

bool InputFrame::isHeld(std::string_view button) const {
  return std::find(held.begin(), held.end(), button) != held.end();
}

float InputFrame::axis(std::string_view name) const {
  for (const auto& [n, v] : axes)
    if (n == name) return v;
  return 0;
}

std::string InputFrame::toText() const {
  std::string out;
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (i) out += ',';
    appendName(out, held[i]);
  }
  out += '|';
  for (std::size_t i = 0; i < axes.size(); ++i) {
    if (i) out += ',';
    appendName(out, axes[i].first);
    out += '=';
    appendNumber(out, axes[i].second);
  }
  out += '|';
  for (std::size_t i = 0; i < pointers.size(); ++i) {
    const PointerEvent& e = pointers[i];
    if (i) out += ',';
    // Needs Down, Move, Up and Wheel to have the values 0 to 3 in that order, to match the letters
    // readPointer takes.
    out += "dmuw"[static_cast<int>(e.kind)];
    out += std::to_string(e.id);
    out += ':';
    appendNumber(out, e.position.x);
    out += ':';
    appendNumber(out, e.position.y);
    if (e.kind == PointerKind::Wheel) {
      out += ':';
      appendNumber(out, e.wheel);
    }
  }
  return out;
}

bool InputFrame::parse(std::string_view text, InputFrame& out, std::string* error) {
  if (text.empty()) {
    out = InputFrame{};
    return true;
  }
  const auto sections = split(text, '|');
  if (sections.size() != 3) return fail(error, "expected BUTTONS|AXES|POINTERS");
  InputFrame f;
  std::string name;
  for (std::string_view token : split(sections[0], ',')) {
    if (!readName(token, name))
      return fail(error, "bad button name \"" + std::string(token) + "\"");
    // Compared after decoding, so "A" and "%41" count as the same button.
    if (f.isHeld(name)) return fail(error, "button \"" + name + "\" listed twice");
    f.held.push_back(name);
  }
  for (std::string_view token : split(sections[1], ',')) {
    const std::size_t eq = token.find('=');
    float v = 0;
    if (eq == std::string_view::npos || !readName(token.substr(0, eq), name) ||
        !readNumber(token.substr(eq + 1), v))
      return fail(error, "bad axis \"" + std::string(token) + "\"");
    if (v < -1 || v > 1) return fail(error, "axis \"" + name + "\" outside [-1, 1]");
    for (const auto& a : f.axes)
      if (a.first == name) return fail(error, "axis \"" + name + "\" listed twice");
    f.axes.emplace_back(name, v);
  }
  for (std::string_view token : split(sections[2], ',')) {
    PointerEvent e;
    if (!readPointer(token, e))
      return fail(error, "bad pointer event \"" + std::string(token) + "\"");
    f.pointers.push_back(e);
  }
  // Buttons and axes end up in name order however the text listed them; pointer events keep their
  // order, since a down and an up cannot be swapped.
  std::sort(f.held.begin(), f.held.end());
  std::sort(f.axes.begin(), f.axes.end());
  out = std::move(f);
  return true;
}

}  // namespace zf
