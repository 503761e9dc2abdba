/*
 * Switches the language when a button is pressed and recolours the buttons to match. Choose
 * changes the localization first, then stores the code, then calls MarkCurrent. The marking reads
 * the language in use, not the preference, so it is right even where the two differ.
 */
#include "menu/settings/LanguageSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTheme.h"

namespace Quorvane::Menu::Settings {

void LanguageSettings::Awake() {
  // Buttons and codes are paired by index up to the shorter list, so with 3 buttons and 2 codes
  // the third gets no handler. Each handler holds its own copy of the code.
  for (size_t i = 0; i < languageButtons.size() && i < languages.size(); ++i)
    if (languageButtons[i])
      languageButtons[i]->onClick.AddListener([this, language = languages[i]] { Choose(language); });
  MarkCurrent();
}

std::string LanguageSettings::StoredLanguage() { return engine::Preferences::Shared().GetString(kPreferenceKey, ""); }

// A table that cannot be read (damaged on disk since start) keeps the language as it was.
void LanguageSettings::Choose(const std::string& language) {
  try {
    // This comes before the preference is written, so a failed switch leaves the stored choice and
    // the marking untouched.
    engine::Localization::Shared().SetLanguage(language);
  } catch (const engine::LocalizationError& e) {
    engine::Log::Warning(e.what());
    return;
  }
  engine::Preferences::Shared().SetString(kPreferenceKey, language);
  MarkCurrent();
}

// The current language's button wears the theme's primary colours, the others its secondary ones.
void LanguageSettings::MarkCurrent() {
  const engine::UiTheme& theme = engine::UiTheme::Current();
  const std::string& current = engine::Localization::Shared().Language();
  for (size_t i = 0; i < languageButtons.size() && i < languages.size(); ++i) {
    engine::Button* button = languageButtons[i].Get();
    if (!button) continue;
    const bool chosen = languages[i] == current;
    if (auto* image = button->GetComponent<engine::Image>()) image->SetColor(chosen ? theme.primary : theme.secondary);
    if (engine::Transform* label = button->transform()->Find("Text"))
      if (auto* text = label->gameObject()->GetComponent<engine::Text>())
        text->SetColor(chosen ? theme.primaryText : theme.secondaryText);
  }
}

}  // namespace Quorvane::Menu::Settings
