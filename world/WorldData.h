#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/art/AnimalKinds.h"

namespace Quorvane::Game {

enum class Temperament { Aggressive, Coward, Peaceful };

// One wild species as its template is built: kind, look and the bot's stats.
struct SpeciesData {
  std::string name;  // the template's (pool) name; its quest variant is name + "Quest"
  Temperament temperament = Temperament::Aggressive;
  Art::Species look = Art::Species::Wolf;
  std::uint32_t coatSeed = 0;
  float scale = 1;
  float speed = 2;
  float health = 10;
  float damage = 1;
  int xp = 10;
  float attackRange = 2;
  float pursueRange = 10;
  std::vector<std::string> soundOnGetHit;
  std::vector<std::string> soundOnDie;
  std::vector<std::string> soundOnPursue;  // optional: a warning as it sets off after its enemy
  float bodyRadius = 0.5f;                 // the solid the player's attacks hit
  float carcassRadius = 1.5f;              // the reach of the carcass as food
};

// Values of one spawner in the world's layout.
struct SpawnerData {
  std::string name;
  int maxObjectCount = 0;
  float spawnTime = 1;
  float spawnMinRadius = 0;
  float spawnMaxRadius = 0;
  float spawnDestroyRadius = 0;
  std::vector<std::string> names;  // templates drawn from (bot or item names)
  int raycastMask = 0;
  int allowToSpawnMask = 0;  // bot spawners only; the item spawner takes any hit
};

// Something placed at a fixed spot of the world (props, the first items).
struct PropData {
  std::string templateName;
  float x = 0, z = 0, yaw = 0;
};

// Everything the world's population reads from content/world.
struct WorldData {
  std::map<std::string, int, std::less<>> layers;  // layer name -> layer number
  std::vector<SpeciesData> species;
  std::vector<SpawnerData> botControllers;
  SpawnerData itemController;
  SpawnerData levelDependentSpawner;  // names: the candidate-mate template
  std::vector<PropData> props;
  std::vector<PropData> startItems;  // items the item spawner lays out when the scene starts

  int Layer(const std::string& name) const;
  const SpeciesData* FindSpecies(const std::string& name) const;

  // Reads animals.json and layout.json from the folder; throws Data::ContentError naming the file and key
  // of the first missing or malformed value.
  static WorldData Load(const std::filesystem::path& folder);
  // content/world of the source tree.
  static std::filesystem::path DefaultFolder();
};

}  // namespace Quorvane::Game
