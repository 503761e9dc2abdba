#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class Text;

// A one-line (or multi-line) text entry. A press focuses it; the back end then feeds typed text,
// backspace and submit through the event system (or straight here). Typing stops at characterLimit
// (counted in characters, not bytes; 0 = no limit). Every change of text raises onValueChanged; losing
// focus (submit, a press elsewhere, being disabled) raises onEndEdit with the text. The caret blinks on
// real time, so it blinks while the game is paused. The caret stays at the end of the text.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class LineType { SingleLine, MultiLineNewline };

  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  // Replaces the text, cut to the character limit; raises onValueChanged when it changed.
  void SetText(std::string_view text) { Set(text, true); }
  void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }
  float caretBlinkRate() const { return caretBlinkRate_; }
  void SetCaretBlinkRate(float blinksPerSecond) { caretBlinkRate_ = blinksPerSecond < 0 ? 0 : blinksPerSecond; }
  LineType lineType() const { return lineType_; }
  void SetLineType(LineType t) { lineType_ = t; }
  bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }

  // The label that shows the text and the graphic shown while the text is empty.
  Text* textComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* t);
  Graphic* placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* g);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Whether the caret is drawn now: on for the first half of each blink period (always, at rate 0).
  bool caretVisible() const;

  // Typing while focused. Text that is not valid UTF-8 loses its bad bytes; control characters are dropped,
  // and a line break submits a single-line field.
  void InsertText(std::string_view utf8);
  void Backspace();
  void Submit();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void OnDisable() override;

 private:
  void Set(std::string_view text, bool notify);
  void UpdateLabel();

  std::string text_;
  int characterLimit_ = 0;
  float caretBlinkRate_ = 0.85f;
  LineType lineType_ = LineType::SingleLine;
  bool readOnly_ = false;
  bool focused_ = false;
  double focusedAt_ = 0;  // unscaled time
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
};

}  // namespace engine
