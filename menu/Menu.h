#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}
namespace Quorvane::Data::Levels {
class SceneLoader;
}

namespace Quorvane::Menu {

// The main menu: play loads the scene "game"; the settings button shows the settings panel and its close
// button hides it. Coming back from a paused game, the menu runs time again.
class Menu : public engine::Component {
 public:
  static constexpr const char* kGameScene = "game";

  engine::Ref<engine::Button> playButton;
  engine::Ref<engine::GameObject> settingsObject;
  engine::Ref<engine::Button> settings;
  engine::Ref<engine::Button> closeSettings;
  engine::Ref<Data::Levels::SceneLoader> loader;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Play();
  void ShowSettings(bool shown);
};

}  // namespace Quorvane::Menu
