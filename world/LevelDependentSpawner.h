#pragma once
#include <string>
#include <vector>

#include "world/Spawner.h"

namespace Quorvane::Skills {
class SkillData;
}

namespace Quorvane::Game {

// Spawns the one wandering candidate mate while the player has none, and places the family's mate and
// babies beside the player on request. What it spawns follows the character list: it re-chooses whenever
// a character is added or removed.
class LevelDependentSpawner : public Spawner {
 public:
  std::vector<std::string> botNames;
  Skills::SkillData* skillData = nullptr;
  // Set in the scene: pool name of the candidate-mate template.
  std::string consortName;

  void ReturnInPull(Bot* obj) override;
  // Places `name` at `position`; the object is listed, so it goes back when it strays too far.
  engine::GameObject* Spawn(const engine::Vector3& position, const std::string& name);
  // As Spawn, but never listed: a baby is never given back for distance.
  engine::GameObject* SpawnBaby(const engine::Vector3& position, const std::string& name);
  // Forgets the object without releasing it (the candidate became the player's mate).
  void RemoveFromSpawner(Bot* obj);
  // No mate in the character list: spawn one candidate; otherwise nothing.
  void ChangeBots();

  using Spawner::Spawn;

 protected:
  void Start() override;
  void OnDisable() override;
  const std::vector<std::string>& Names() const override { return botNames; }

 private:
  engine::GameObject* Place(const engine::Vector3& position, const std::string& name, bool listed);
  // The list we subscribed to; a save load replaces the list, and we must not unsubscribe from a dead one.
  const void* subscribedList_ = nullptr;
};

}  // namespace Quorvane::Game
