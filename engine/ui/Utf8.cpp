/*
 * Checks, counts and cuts UTF-8 text by code point. Sanitize decodes and drops what is invalid;
 * the other functions only look for continuation bytes, so they need input that is already valid.
 * Prefix and DropLast return views into their argument, which must outlive them.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {
namespace {
// Continuation bytes have the top bits 10.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the valid sequence starting at s[i], or 0 when it is not valid.
size_t SequenceLength(std::string_view s, size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  size_t n;
  char32_t cp;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0)
    n = 2, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0)
    n = 3, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0)
    n = 4, cp = c & 0x07;
  else
    return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    auto b = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(b)) return 0;
    // Each byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Smallest code point per length, indexed by n. C0 AF decodes to 0x2F, below 0x80, so it is
  // overlong and refused.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}
}  // namespace

std::string Sanitize(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    size_t n = SequenceLength(in, i);
    if (n == 0) {
      // Skips one byte only, so a valid sequence right after a bad byte is kept.
      ++i;
      continue;
    }
    out.append(in.substr(i, n));
    i += n;
  }
  return out;
}

size_t Length(std::string_view s) {
  size_t count = 0;
  for (unsigned char c : s) count += !IsContinuation(c);
  return count;
}

std::string_view Prefix(std::string_view s, size_t count) {
  size_t i = 0;
  for (size_t seen = 0; i < s.size(); ++i) {
    if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
      // Stops at the lead byte after the last wanted code point, so that one keeps its
      // continuation bytes.
      if (seen == count) break;
      ++seen;
    }
  }
  return s.substr(0, i);
}

std::string_view DropLast(std::string_view s) {
  if (s.empty()) return s;
  // Steps back to the last lead byte: 61 C3 A9 is cut before C3, leaving 61.
  size_t i = s.size() - 1;
  while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
  return s.substr(0, i);
}

}  // namespace engine::utf8
