#include "menu/settings/GraphicSettingsController.h"

#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Quorvane::Menu::Settings {

void GraphicSettingsController::Awake() {
  namesQualitySettings = engine::QualitySettings::Shared().Names();
  SetQualityLevel(IndexCurrentQuality());
  if (moveRightButton) moveRightButton->onClick.AddListener([this] { Step(+1); });
  if (moveLeftButton) moveLeftButton->onClick.AddListener([this] { Step(-1); });
}

void GraphicSettingsController::Step(int by) {
  int a = IndexCurrentQuality();
  SetIndexCurrentQuality(a + by);
  SetIndexCurrentQuality(SetQualityLevel(a + by));
}

int GraphicSettingsController::IndexCurrentQuality() const {
  return engine::Preferences::Shared().GetInt(kPreferenceKey, engine::QualitySettings::Shared().Level());
}

void GraphicSettingsController::SetIndexCurrentQuality(int index) {
  engine::Preferences::Shared().SetInt(kPreferenceKey, index);
}

int GraphicSettingsController::SetQualityLevel(int index) {
  const int count = static_cast<int>(namesQualitySettings.size());
  if (index >= count)
    index = 0;
  else if (index < 0)
    index = count - 1;
  engine::QualitySettings::Shared().SetLevel(index);
  SetCurrentQualityText(index);
  return index;
}

void GraphicSettingsController::SetCurrentQualityText(int index) {
  if (!textCurrentQuailty || index < 0 || index >= static_cast<int>(namesQualitySettings.size())) return;
  textCurrentQuailty->SetTextKey(namesQualitySettings[static_cast<size_t>(index)]);
}

}  // namespace Quorvane::Menu::Settings
