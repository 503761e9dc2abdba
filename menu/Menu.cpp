/*
 * Wires the menu's buttons to the scene loader and the settings panel, and reports both to the
 * state dump while the menu is enabled. Buttons and targets may be left unset.
 */
#include "menu/Menu.h"

#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "shared/SceneLoader.h"

namespace Quorvane::Menu {

void Menu::Awake() {
  engine::Time::SetTimeScale(1);
  if (playButton) playButton->onClick.AddListener(this, &Menu::Play);
  if (settings) settings->onClick.AddListener([this] { ShowSettings(true); });
  if (closeSettings) closeSettings->onClick.AddListener([this] { ShowSettings(false); });
}

void Menu::OnEnable() {
  // The callback holds this, so OnDisable has to unregister it before the menu can go away.
  engine::StateDump::Register("menu", [this] {
    // Read when the dump asks for it, not at registration.
    return nlohmann::json{{"settingsOpen", settingsObject && settingsObject->activeInHierarchy()},
                          {"loading", loader && loader->asyncLevelLoad != nullptr}};
  });
}

void Menu::OnDisable() { engine::StateDump::Unregister("menu"); }

void Menu::Play() {
  if (loader) loader->Load(kGameScene);
}

void Menu::ShowSettings(bool shown) {
  if (settingsObject) settingsObject->SetActive(shown);
}

}  // namespace Quorvane::Menu
