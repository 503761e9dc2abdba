#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}  // namespace engine

namespace Quorvane::Menu::Settings {

// The language choice: one button per language of the tables, each named in its own language. A press
// switches every text on screen to it at once and keeps it in the preferences under "language", where the
// next start finds it (a --lang option still wins for its run).
class LanguageSettings : public engine::Component {
 public:
  static constexpr const char* kPreferenceKey = "language";

  std::vector<std::string> languages;  // codes, one per button
  std::vector<engine::Ref<engine::Button>> languageButtons;

  void Choose(const std::string& language);
  // The stored choice, or "" when the player has made none.
  static std::string StoredLanguage();

 protected:
  void Awake() override;

 private:
  void MarkCurrent();
};

}  // namespace Quorvane::Menu::Settings
