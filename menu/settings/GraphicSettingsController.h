#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Quorvane::Menu::Settings {

// The graphics quality arrows: each press steps the engine's quality level (wrapping at both ends),
// remembers it under "indQual" and shows the level's name.
class GraphicSettingsController : public engine::Component {
 public:
  static constexpr const char* kPreferenceKey = "indQual";

  engine::Ref<engine::Button> moveRightButton;
  engine::Ref<engine::Button> moveLeftButton;
  engine::Ref<engine::Text> textCurrentQuailty;
  std::vector<std::string> namesQualitySettings;  // localization keys

  // The stored level; the engine's current one when none is stored.
  int IndexCurrentQuality() const;
  void SetIndexCurrentQuality(int index);
  // Wraps `index` into the levels, applies it and shows its name; returns the level applied.
  int SetQualityLevel(int index);
  void SetCurrentQualityText(int index);

 protected:
  void Awake() override;

 private:
  void Step(int by);
};

}  // namespace Quorvane::Menu::Settings
