/*
 * Works out the height of a text line and a rough world box for the text without measuring any
 * glyphs.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

float TextMesh::lineHeight() const {
  return characterSize_ * static_cast<float>(fontSize_ > 0 ? fontSize_ : 13) / 10.f;
}

Bounds TextMesh::bounds() const {
  // A box wide enough for the longest line in either direction from the anchor.
  size_t lines = 1, longest = 0, current = 0;
  for (char c : text_) {
    // Only bytes that start a UTF-8 character are counted, so a two-byte letter adds one.
    if (c == '\n')
      ++lines, current = 0;
    else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      longest = std::max(longest, ++current);
  }
  // Width is estimated at 0.6 of the line height per character. "ab\ncde" at a line height of 1.3
  // gives w = 2.34 and h = 2.6, and the larger one sizes the box on all axes.
  float w = static_cast<float>(longest) * lineHeight() * 0.6f, h = static_cast<float>(lines) * lineHeight();
  Vector3 scale = transform()->lossyScale();
  float r = std::max(w, h) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  return Bounds(transform()->position(), Vector3(2 * r));
}

}  // namespace engine
