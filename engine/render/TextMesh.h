#pragma once
#include <string>

#include "engine/core/UiTypes.h"  // TextAnchor, shared with UI text
#include "engine/render/Renderer.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Text in the world (damage and experience popups). Drawn in its object's XY plane and always readable:
// seen from behind, the back end mirrors it back. A line is characterSize x fontSize / 10 units tall.
class TextMesh : public Renderer {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s) { fontSize_ = s < 0 ? 0 : s; }
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float s) { characterSize_ = s; }
  TextAnchor anchor() const { return anchor_; }
  void SetAnchor(TextAnchor a) { anchor_ = a; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a) { alignment_ = a; }

  // World units of one line (font size 0 means the default of 13).
  float lineHeight() const;
  Bounds bounds() const override;

 private:
  std::string text_;
  Color color_ = Color::White();
  int fontSize_ = 0;
  float characterSize_ = 1;
  TextAnchor anchor_ = TextAnchor::MiddleCenter;
  TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace engine
