#include "menu/settings/LanguageSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Quorvane::Menu::Settings {

void LanguageSettings::Awake() {
  for (size_t i = 0; i < languageButtons.size() && i < languages.size(); ++i)
    if (languageButtons[i])
      languageButtons[i]->onClick.AddListener([this, language = languages[i]] { Choose(language); });
  MarkCurrent();
}

std::string LanguageSettings::StoredLanguage() { return engine::Preferences::Shared().GetString(kPreferenceKey, ""); }

// A table that cannot be read (damaged on disk since start) keeps the language as it was.
void LanguageSettings::Choose(const std::string& language) {
  try {
    engine::Localization::Shared().SetLanguage(language);
  } catch (const engine::LocalizationError& e) {
    engine::Log::Warning(e.what());
    return;
  }
  engine::Preferences::Shared().SetString(kPreferenceKey, language);
  MarkCurrent();
}

// The current language's button is the primary colour; the others are greyed, their names still readable.
void LanguageSettings::MarkCurrent() {
  const std::string& current = engine::Localization::Shared().Language();
  for (size_t i = 0; i < languageButtons.size() && i < languages.size(); ++i) {
    engine::Button* button = languageButtons[i].Get();
    auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
    if (!image) continue;
    if (primaryColours_.size() <= i) primaryColours_.resize(i + 1, image->color());
    const engine::Color primary = primaryColours_[i];
    image->SetColor(languages[i] == current ? primary : engine::Color{0.62f, 0.62f, 0.66f, primary.a});
  }
}

}  // namespace Quorvane::Menu::Settings
