#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A label. The renderer lays the glyphs out in the rectangle: alignment, wrapping or overflowing
// horizontally, truncating or overflowing vertically, and with best fit the font size shrinks between
// the min and max sizes until the text fits.
class Text final : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  const std::string& text() const { return text_; }
  // A fixed text; it ends a localized text's link to the tables.
  void SetText(std::string t) {
    compose_ = nullptr;
    text_ = std::move(t);
  }
  // A text in the player's language: `compose` makes it from the localization tables, now and again
  // whenever the language changes, so every label on screen follows a change at once.
  void SetLocalized(std::function<std::string()> compose);
  // The text of a localization key, following the language.
  void SetTextKey(std::string key);
  bool localized() const { return static_cast<bool>(compose_); }
  const std::function<std::string()>& composer() const { return compose_; }
  // Makes a localized text again in the current language; a fixed text stays as it is.
  void Relocalize();
  const std::string& font() const { return font_; }
  void SetFont(std::string f) { font_ = std::move(f); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s) { fontSize_ = s < 1 ? 1 : s; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  HorizontalOverflow horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalOverflow o) { horizontalOverflow_ = o; }
  VerticalOverflow verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalOverflow o) { verticalOverflow_ = o; }
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool v) { bestFit_ = v; }
  int resizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int s) { minSize_ = s; }
  int resizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int s) { maxSize_ = s; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool v) { richText_ = v; }

  // The renderer installs a measurer (text -> unwrapped size in canvas units) so layout can size labels;
  // without one a label has no preferred size.
  using Measurer = std::function<Vector2(const Text&)>;
  static void SetMeasurer(Measurer m);
  Vector2 preferredSize() const override;

  // The renderer also installs a fit test: whether the text, laid out as it is drawn (wrapping, best fit
  // down to its minimum size), stays inside its rectangle. Without one nothing can say.
  using FitTest = std::function<bool(const Text&)>;
  static void SetFitTest(FitTest test);
  std::optional<bool> FitsItsBox() const;

 protected:
  void OnEnable() override;

 private:
  std::string text_;
  std::function<std::string()> compose_;
  unsigned composedInGeneration_ = 0;
  std::string font_ = "DejaVuSans";
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;
  bool bestFit_ = false;
  int minSize_ = 10, maxSize_ = 40;
  float lineSpacing_ = 1;
  bool richText_ = true;
};

}  // namespace engine
