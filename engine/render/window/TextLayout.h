#pragma once
#include <string_view>
#include <vector>

#include "engine/core/UiTypes.h"
#include "engine/render/window/FontAtlas.h"

namespace engine {

// Lays text out into glyph quads inside a box: lines break at '\n' and, when wrapping, at spaces (or
// between any two CJK characters); lines are aligned by the anchor. Rich-text tags (<b>, <i>, <size=..>,
// <color=#rrggbb[aa]>) are read: colour applies, the others are dropped.
struct TextLayoutRequest {
  std::string_view text;
  int pixelSize = 14;
  float boxWidth = 0, boxHeight = 0;  // pixels
  bool wrap = true;
  bool truncate = false;  // drop lines below the box
  bool richText = true;
  float lineSpacing = 1;
  TextAnchor anchor = TextAnchor::UpperLeft;
  Color color = Color::White();
};

struct TextLayoutResult {
  std::vector<FontAtlas::Quad> quads;  // pixels from the box's top-left, y down
  float width = 0, height = 0;         // of the laid-out text
  Vector2 caret{0};                    // after the last character, top of its line
  float lineHeight = 0;
};

TextLayoutResult LayoutText(FontAtlas& font, const TextLayoutRequest& request);

}  // namespace engine
