/*
 * Steps a stored preference through a list of values. The current choice is not cached: each press
 * reads the preference again, finds its index, moves it with wrap-around, then stores, shows and
 * applies the new value. Awake shows the value without calling apply.
 */
#include "menu/settings/ChoiceSetting.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Quorvane::Menu::Settings {

void ChoiceSetting::Awake() {
  Show(Current());
  if (moveRightButton) moveRightButton->onClick.AddListener([this] { Step(+1); });
  if (moveLeftButton) moveLeftButton->onClick.AddListener([this] { Step(-1); });
}

int ChoiceSetting::IndexOf(const std::string& value) const {
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i].value == value) return static_cast<int>(i);
  return -1;
}

std::string ChoiceSetting::Current() const {
  const std::string stored = engine::Preferences::Shared().GetString(preferenceKey, defaultValue);
  if (IndexOf(stored) >= 0) return stored;
  engine::Log::Warning(preferenceKey + ": \"" + stored + "\" is not one of its values; it reads as \"" + defaultValue +
                       "\"");
  return defaultValue;
}

void ChoiceSetting::Step(int by) {
  if (choices.empty()) return;
  const int count = static_cast<int>(choices.size());
  // Adding count keeps a step below zero in range: with 3 choices, index 0 and by -1, -1 % 3 is
  // -1, which becomes 2.
  const int index = ((IndexOf(Current()) + by) % count + count) % count;
  const std::string& value = choices[static_cast<size_t>(index)].value;
  // Stored before apply runs, so a callback that reads the preference already finds the new value.
  engine::Preferences::Shared().SetString(preferenceKey, value);
  Show(value);
  if (apply) apply(value);
}

void ChoiceSetting::Show(const std::string& value) {
  const int index = IndexOf(value);
  if (textCurrent && index >= 0) textCurrent->SetTextKey(choices[static_cast<size_t>(index)].textKey);
}

}  // namespace Quorvane::Menu::Settings
