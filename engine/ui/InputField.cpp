/*
 * Edits a string while the field has focus. Activation sets focused_ and selects the object;
 * InsertText and Backspace then change the text, and do nothing when unfocused or read-only. Edits
 * meet in Set, which cleans and cuts the text, refreshes the label and only then notifies. Submit,
 * deselection and disabling all end in DeactivateInputField, whose focused_ check keeps onEndEdit
 * to one call per focus.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

void InputField::SetTextComponent(Text* t) {
  textComponent_ = t;
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = g;
  UpdateLabel();
}

void InputField::Set(std::string_view text, bool notify) {
  std::string clean = utf8::Sanitize(text);
  if (characterLimit_ > 0) clean = std::string(utf8::Prefix(clean, static_cast<size_t>(characterLimit_)));
  // Compared after cleaning and cutting, so input that ends up the same raises nothing.
  if (clean == text_) return;
  text_ = std::move(clean);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent_.Get()) t->SetText(text_);
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || focused_) return;
  focused_ = true;
  focusedAt_ = Time::unscaledTime();
  // Typing goes to the selected object, so focusing selects it (its OnSelect finds it focused already).
  EventSystem::SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the callback, so a handler that deactivates the field again returns at once.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

bool InputField::caretVisible() const {
  if (!focused_) return false;
  if (caretBlinkRate_ <= 0) return true;
  double period = 1.0 / caretBlinkRate_;
  // Counted from the moment of focus, so the caret starts visible: at rate 2 the period is 0.5 s,
  // with the first 0.25 s on.
  return std::fmod(Time::unscaledTime() - focusedAt_, period) < period * 0.5;
}

void InputField::InsertText(std::string_view raw) {
  if (!focused_ || readOnly_) return;
  std::string typed;
  for (char c : utf8::Sanitize(raw)) {
    if (c == '\n' || c == '\r') {
      if (lineType_ == LineType::SingleLine) {
        // "ab\ncd" keeps "ab", submits, and drops "cd".
        if (!typed.empty()) SetText(text_ + typed);
        Submit();
        return;
      }
      typed += '\n';
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
      // Bytes of multi-byte characters are 0x80 and up; the unsigned cast keeps them where char is
      // signed.
      typed += c;
    }
  }
  if (characterLimit_ > 0) {
    // The min stops the unsigned subtraction wrapping when the text is already over a lowered
    // limit. Limit 5 with 3 characters leaves room for 2.
    size_t room = static_cast<size_t>(characterLimit_) - std::min<size_t>(utf8::Length(text_), characterLimit_);
    typed = std::string(utf8::Prefix(typed, room));
  }
  if (!typed.empty()) SetText(text_ + typed);
}

void InputField::Backspace() {
  if (!focused_ || readOnly_ || text_.empty()) return;
  SetText(utf8::DropLast(text_));
}

void InputField::Submit() {
  if (!focused_) return;
  if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
  DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
  Selectable::OnSelect();
  ActivateInputField();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace engine
