/*
 * Turns a UTF-8 string into positioned glyph quads in three steps: tags are parsed into characters
 * with colours, the characters are broken into lines, and the lines are aligned and walked with a
 * pen. Breaking and placing both take their advances from the font at the same pixel size, so the
 * widths agree.
 */
#include "engine/render/window/TextLayout.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

struct Run {
  char32_t c;
  Color color;
};

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x3000 && c <= 0x303F);
}

// Six digits get an opaque alpha appended, so FF8000 becomes FF8000FF before the bytes are split.
// Another length, or a character that stops the number early, gives the fallback.
Color ParseHexColor(std::u32string_view hex, Color fallback) {
  if (hex.size() != 6 && hex.size() != 8) return fallback;
  std::string s(hex.begin(), hex.end());
  char* end = nullptr;
  unsigned long v = std::strtoul(s.c_str(), &end, 16);
  if (*end) return fallback;
  if (hex.size() == 6) v = (v << 8) | 0xFF;
  return {((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f, (v & 0xFF) / 255.f};
}

// Reads the text into characters with colours, taking tags out.
std::vector<Run> Parse(std::u32string_view s, bool rich, Color base) {
  std::vector<Run> out;
  // The base colour at the bottom is never popped, so a stray closing tag does no harm. An
  // unreadable colour pushes the current one again, which keeps opening and closing tags paired.
  std::vector<Color> stack{base};
  for (size_t i = 0; i < s.size(); ++i) {
    if (rich && s[i] == U'<') {
      size_t close = s.find(U'>', i);
      if (close != std::u32string_view::npos) {
        std::u32string_view tag = s.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag.substr(0, 6) == U"color=") {
          std::u32string_view value = tag.substr(6);
          if (!value.empty() && value[0] == U'#') value = value.substr(1);
          stack.push_back(ParseHexColor(value, stack.back()));
        } else if (tag == U"/color") {
          if (stack.size() > 1) stack.pop_back();
        } else if (!(tag == U"b" || tag == U"/b" || tag == U"i" || tag == U"/i" || tag.substr(0, 5) == U"size=" ||
                     tag == U"/size")) {
          known = false;
        }
        if (known) {
          i = close;
          continue;
        }
      }
    }
    Color c = stack.back();
    c.a *= base.a;
    out.push_back({s[i], c});
  }
  return out;
}

}  // namespace

TextLayoutResult LayoutText(FontAtlas& font, const TextLayoutRequest& r) {
  TextLayoutResult res;
  int size = std::max(1, r.pixelSize);
  std::vector<Run> runs = Parse(DecodeUtf8(r.text), r.richText, r.color);
  float lineHeight = font.LineHeight(size) * r.lineSpacing;
  res.lineHeight = lineHeight;

  // Break into lines of character indices.
  std::vector<std::vector<Run>> lines(1);
  float x = 0;
  size_t lastBreak = std::string::npos;  // index in the current line after which it may break
  for (const Run& run : runs) {
    if (run.c == U'\n') {
      lines.emplace_back();
      x = 0, lastBreak = std::string::npos;
      continue;
    }
    float adv = font.GetGlyph(run.c, size).advance;
    std::vector<Run>& line = lines.back();
    // At x 95 an advance of 10 overflows a box of 100 and starts a new line. A space never does,
    // and the first character of a line is placed even if it is wider than the box.
    if (r.wrap && r.boxWidth > 0 && x + adv > r.boxWidth && !line.empty() && run.c != U' ') {
      std::vector<Run> carry;
      // When the 'd' of "some word" overflows, the break at index 4 moves "wor" to the new line. A
      // CJK character breaks right before itself, and a line without a break point is split at the
      // current character.
      if (lastBreak != std::string::npos && !IsCjk(run.c)) {
        carry.assign(line.begin() + static_cast<std::ptrdiff_t>(lastBreak) + 1, line.end());
        line.resize(lastBreak + 1);
      }
      while (!line.empty() && line.back().c == U' ') line.pop_back();
      lines.emplace_back(std::move(carry));
      x = 0;
      for (const Run& c : lines.back()) x += font.GetGlyph(c.c, size).advance;
      lastBreak = std::string::npos;
    }
    lines.back().push_back(run);
    x += adv;
    if (run.c == U' ' || IsCjk(run.c)) lastBreak = lines.back().size() - 1;
  }

  size_t lineCount = lines.size();
  if (r.truncate && r.boxHeight > 0) {
    // A box of 50 holds two lines of 20. The 0.01 keeps a quotient of 2.995 at three lines, and
    // one line is kept however low the box is.
    size_t fit = static_cast<size_t>(std::max(1.f, std::floor(r.boxHeight / lineHeight + 0.01f)));
    lineCount = std::min(lineCount, fit);
  }
  float totalHeight = lineHeight * static_cast<float>(lineCount);
  // The anchor's value is read as a cell of a 3 by 3 grid, row by row: 5 gives column 2 and row 1,
  // right-aligned at middle height.
  int col = static_cast<int>(r.anchor) % 3, row = static_cast<int>(r.anchor) / 3;
  float top = row == 0 ? 0 : row == 1 ? (r.boxHeight - totalHeight) * 0.5f : r.boxHeight - totalHeight;
  float ascender = font.Ascender(size);
  float maxWidth = 0;
  for (size_t li = 0; li < lineCount; ++li) {
    float w = 0;
    for (const Run& c : lines[li]) w += font.GetGlyph(c.c, size).advance;
    maxWidth = std::max(maxWidth, w);
    float left = col == 0 ? 0 : col == 1 ? (r.boxWidth - w) * 0.5f : r.boxWidth - w;
    float pen = left;
    float lineTop = top + lineHeight * static_cast<float>(li);
    // Extra line spacing is shared above and below the glyphs: a font height of 20 at spacing 1.5
    // moves the baseline down by 5.
    float baseline = lineTop + ascender + (lineHeight - font.LineHeight(size)) * 0.5f;
    for (const Run& c : lines[li]) {
      const FontAtlas::Glyph& g = font.GetGlyph(c.c, size);
      if (g.drawable) {
        FontAtlas::Quad q;
        // Only the quad is rounded to whole pixels; the pen keeps its fraction, so rounding errors
        // do not add up along the line.
        q.topLeft = {std::round(pen + g.bearing.x), std::round(baseline - g.bearing.y)};
        q.bottomRight = q.topLeft + g.size;
        q.uvMin = g.uvMin, q.uvMax = g.uvMax;
        q.color = c.color;
        res.quads.push_back(q);
      }
      pen += g.advance;
    }
    res.caret = {pen, lineTop};
  }
  res.width = maxWidth;
  res.height = totalHeight;
  return res;
}

}  // namespace engine
