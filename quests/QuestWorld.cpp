/*
 * Gives quest code short routes to the hub, its player, the popups, sounds and localised text,
 * plus a lookup of rig bones. PlaySound does nothing for an empty name or without a sound
 * controller.
 */
#include "quests/QuestWorld.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "game/PopupController.h"
#include "shared/SoundController.h"

namespace Quorvane::Data::Levels {

Game::GameState* Hub() { return Game::GameState::instance.Get(); }

Game::Player* HubPlayer() {
  Game::GameState* hub = Hub();
  return hub ? hub->player : nullptr;
}

Game::PopupController* ScenePopups() { return engine::GameObject::FindObjectOfType<Game::PopupController>(); }

void PlaySound(const std::string& name) {
  if (name.empty()) return;
  if (auto* sound = Sound::SoundController::Instance()) sound->Play(name, 1, 1);
}

std::string Text(std::string_view key) { return engine::Localization::Shared().Get(key); }

// Walks down one link at a time: "Head" passes CG, Pelvis, Spine, Spine1, Spine2 and Neck first,
// so a missing link before it gives null. The root itself is not compared, and a null root gives
// null.
engine::Transform* FindBone(engine::Transform* root, std::string_view bone) {
  static constexpr std::array<std::string_view, 9> kChain = {"CG",   "Pelvis", "Spine", "Spine1", "Spine2",
                                                             "Neck", "Head",   "Jaw",   "Tongue"};
  engine::Transform* at = root;
  for (std::string_view name : kChain) {
    engine::Transform* next = nullptr;
    for (engine::Transform* child : at ? at->children() : std::vector<engine::Transform*>{})
      if (child->gameObject()->name() == name) next = child;
    if (!next) return nullptr;
    at = next;
    if (name == bone) return at;
  }
  return nullptr;
}

}  // namespace Quorvane::Data::Levels
