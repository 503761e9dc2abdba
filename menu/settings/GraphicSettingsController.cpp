#include "menu/settings/GraphicSettingsController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Quorvane::Menu::Settings {

void GraphicSettingsController::Awake() {
  namesQualitySettings = engine::QualitySettings::Shared().Names();
  // A level chosen for this run on the command line stands over the saved setting until the player picks.
  const auto& quality = engine::QualitySettings::Shared();
  SetQualityLevel(quality.chosenForRun() ? quality.Level() : IndexCurrentQuality());
  if (moveRightButton) moveRightButton->onClick.AddListener([this] { Step(+1); });
  if (moveLeftButton) moveLeftButton->onClick.AddListener([this] { Step(-1); });
}

void GraphicSettingsController::Step(int by) {
  int a = IndexCurrentQuality();
  SetIndexCurrentQuality(a + by);
  SetIndexCurrentQuality(SetQualityLevel(a + by));
}

int GraphicSettingsController::IndexCurrentQuality() const {
  const int stored = engine::Preferences::Shared().GetInt(kPreferenceKey, engine::QualitySettings::Shared().Level());
  const int count = static_cast<int>(engine::QualitySettings::Shared().Names().size());
  if (stored >= 0 && stored < count) return stored;
  // A stored index no quality level has (stale, hand-edited or damaged) reads as the level it selects,
  // so the arrows' a + 1 never starts from INT_MAX. Said once.
  const int selected = stored >= count ? 0 : count - 1;
  static bool said = false;
  if (!said)
    engine::Log::Warning("indQual " + std::to_string(stored) + " names no quality level; reading it as " +
                         std::to_string(selected));
  said = true;
  return selected;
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
