/*
 * Opens the level-up window when the player's record raises LevelChanged. The handler saves, plays
 * a sound, stops game time, animates the stars and fills in the texts. Closing is locked at first
 * and released by a coroutine, after which Close hides the window and resumes time. The record
 * belongs to the game's data, so the subscription made in Start has to be taken back in OnDestroy.
 */
#include "game/LevelUpMenu.h"

#include <string>

#include <nlohmann/json.hpp>

#include "data/CharacterSkills.h"
#include "data/GameData.h"
#include "data/SaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/platform/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/WindowStars.h"
#include "shared/GameTimeController.h"
#include "shared/SoundController.h"

namespace Quorvane::Game {

void LevelUpMenu::Start() {
  if (auto* data = Data::GameData::Instance(); data && data->skillData) character = data->skillData->GetPlayerStats();
  if (character) character->LevelChanged.Add(this, &LevelUpMenu::OnLevelUpOpenMenu);
  if (close) close->onClick.AddListener([this] { Close(); });
}

void LevelUpMenu::OnEnable() {
  engine::StateDump::Register("levelUpScreen", [this] {
    return nlohmann::json{{"shown", lvlUpMenu && lvlUpMenu->activeInHierarchy()}, {"canClose", canClose}};
  });
}

void LevelUpMenu::OnDisable() { engine::StateDump::Unregister("levelUpScreen"); }

void LevelUpMenu::OnDestroy() {
  // The record outlives the scene; a stale subscription would open a window of a scene that is gone.
  if (IsLiveRecord(character)) character->LevelChanged.Remove(this, &LevelUpMenu::OnLevelUpOpenMenu);
  character = nullptr;
}

void LevelUpMenu::OnLevelUpOpenMenu(int32_t obj) {
  auto* data = Data::GameData::Instance();
  // Saved before the window opens, so the save does not depend on the player closing it.
  if (data && data->saveData) data->saveData->Save();
  // Over the quest's win screen its own fanfare is already playing.
  if (!(winmenu && winmenu->activeInHierarchy()))
    // A level gained has a sound of its own, brighter and shorter than a quest's win.
    if (auto* sound = Sound::SoundController::Instance()) sound->Play("levelup", 1, 1);

  // Locked again on every opening, since the previous one left it true.
  canClose = false;
  if (lvlUpMenu) lvlUpMenu->SetActive(true);
  GameTimeController::Pause(this);

  StarFrom(star1);
  StarFrom(star2);
  StarFrom(star3);
  // The button starts at zero size and grows from 3.1 to 4.1 seconds, after the last star has
  // begun at 2.8.
  if (closeRectTr) closeRectTr->SetLocalScale(engine::Vector3(0));
  StarIn(star1, 1.2f);
  StarIn(star2, 2.0f);
  StarIn(star3, 2.8f);
  if (closeRectTr) engine::Tweens::Scale(closeRectTr->transform(), 1.f, 1.f).SetDelay(3.1f).SetUpdate(true);

  if (IsLiveRecord(character)) {
    if (levelUpMessage)
      levelUpMessage->SetText(character->Name() + " " + engine::Localization::Shared().Get("getLvl") + " " +
                              std::to_string(character->Level()));
    // This is what the level just reached needs for the following one, as the record already holds
    // the new level.
    if (nextLevelTextValue) nextLevelTextValue->SetText(std::to_string(character->NeedXpForLevelUp()));
  }
  StartCoroutine(AllowClosing());
}

engine::Routine LevelUpMenu::AllowClosing() {
  // Real time is needed here: game time was stopped when the window opened, so a wait in game time
  // would not end.
  co_await engine::WaitSecondsRealtime(1);
  canClose = true;
}

void LevelUpMenu::Close() {
  // An early press is dropped, not remembered; the player has to press again once the second is
  // over.
  if (!canClose) return;
  if (lvlUpMenu) lvlUpMenu->SetActive(false);
  // Passes the same object as the Pause in OnLevelUpOpenMenu, so the two calls form a pair.
  GameTimeController::Resume(this);
}

}  // namespace Quorvane::Game
