/*
 * Splits marked-up text into runs of one style in a single pass. parseMarkup finds the brackets
 * and passes plain stretches to RunBuilder::text and possible tags to RunBuilder::tag; a refused
 * tag goes back through text as written. The builder's bold count and colour stack decide the
 * style of what comes next.
 */
#include "core/ui/Markup.h"

#include "core/reflect/FieldTraits.h"

namespace zf {

namespace {

class RunBuilder {
 public:
  RunBuilder(Color base, bool bold) : m_base(base), m_baseBold(bold) {}

  void text(std::string_view s) {
    if (s.empty()) return;
    const Color c = m_colors.empty() ? m_base : m_colors.back();
    // Bold is a depth, so closing one of two nested bold tags keeps the text bold, and a bold base
    // cannot be turned off.
    const bool b = m_baseBold || m_bold > 0;
    if (!m_runs.empty() && m_runs.back().color == c && m_runs.back().bold == b) {
      m_runs.back().text += s;
    } else {
      m_runs.push_back({std::string(s), c, b});
    }
  }

  // Applies a tag's effect; false when it is not a tag this parser knows.
  bool tag(std::string_view t) {
    if (t == "b") {
      ++m_bold;
      return true;
    }
    if (t == "/b") {
      if (m_bold == 0) return false;
      --m_bold;
      return true;
    }
    if (t == "/color") {
      if (m_colors.empty()) return false;
      m_colors.pop_back();
      return true;
    }
    constexpr std::string_view kColor = "color=";
    if (t.substr(0, kColor.size()) == kColor) {
      std::string_view value = t.substr(kColor.size());
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      Color c;
      if (!parseColor(std::string(value), c)) return false;
      m_colors.push_back(c);
      return true;
    }
    return false;
  }

  // Moves the runs out, so call it last.
  std::vector<TextRun> take() { return std::move(m_runs); }

 private:
  Color m_base;
  bool m_baseBold;
  int m_bold = 0;
  std::vector<Color> m_colors;
  std::vector<TextRun> m_runs;
};

}  // namespace

std::vector<TextRun> parseMarkup(std::string_view text, Color baseColor, bool baseBold) {
  RunBuilder out(baseColor, baseBold);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      out.text(text.substr(i));
      break;
    }
    out.text(text.substr(i, open - i));
    // A tag runs to the next '>' unless another '<' comes first; then this '<' is plain text.
    const std::size_t end = text.find_first_of("<>", open + 1);
    if (end == std::string_view::npos || text[end] == '<') {
      // The stretch stops before the next '<', which the loop then tries as a tag of its own.
      out.text(text.substr(open, (end == std::string_view::npos ? text.size() : end) - open));
      i = end == std::string_view::npos ? text.size() : end;
      continue;
    }
    const std::string_view whole = text.substr(open, end + 1 - open);
    if (!out.tag(whole.substr(1, whole.size() - 2))) out.text(whole);
    i = end + 1;
  }
  return out.take();
}

std::string plainText(std::string_view text) {
  std::string s;
  // The base colour does not matter here, as just the text of the runs is kept.
  for (const TextRun& r : parseMarkup(text, Color{}))
    s += r.text;
  return s;
}

}  // namespace zf
