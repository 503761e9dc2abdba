#pragma once

namespace engine {
class GameObject;
}

namespace Quorvane::Game {

struct SpeciesData;
struct WorldData;

// Names of the world's templates besides the species (whose names come from animals.json).
namespace WorldTemplates {
inline constexpr const char* kBerries = "Berries";
inline constexpr const char* kMushroom = "Mushroom";
inline constexpr const char* kApple = "Apple";
inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kHealthPack = "HealthPack";
inline constexpr const char* kCrate = "Crate";
inline constexpr const char* kBarrel = "Barrel";
inline constexpr const char* kWoodBurst = "WoodBurst";
inline constexpr const char* kQuestSuffix = "Quest";
inline constexpr const char* kPropTag = "Destructible";
}  // namespace WorldTemplates

// Registers a template per species (and its quest variant, "<name>Quest"), the pieces of food, the
// pickups, the destructible props and their burst effect with engine::Templates. Registering again
// replaces the factories, so calling it once per scene build is fine.
void RegisterWorldTemplates(const WorldData& world);

// A wild animal of the species on `root`: body, navigation agent, bite timer, animator, the bot of its
// temperament (its quest variant with `quest`), the carcass, and the species' model with its health bar
// unless `withModel` is false (tests that only need the behaviour).
void BuildAnimal(engine::GameObject& root, const SpeciesData& species, const WorldData& world, bool quest,
                 bool withModel = true);

}  // namespace Quorvane::Game
