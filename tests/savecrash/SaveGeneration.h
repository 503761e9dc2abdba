#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "data/CharacterSkills.h"
#include "data/DataAssets.h"

// The game state of save number `generation`, shared by the stress tool that writes saves in a loop and
// the test that kills it. Every saved record carries the number in its own way and the number of
// characters (hence the file's length) changes with it, so a file that mixed two saves, or lost the end of
// one, does not pass for either.
namespace Quorvane::SaveCrash {

inline std::string CharacterName(int32_t generation, size_t index) {
  // Names of different lengths move every later byte of the stream.
  return "gen" + std::to_string(generation) + "-" + std::to_string(index) +
         std::string(static_cast<size_t>(generation % 7) * 5, 'x');
}

inline size_t CharacterCount(int32_t generation) { return 1 + static_cast<size_t>(generation % 4); }

inline void ApplyGeneration(Data::DataAssets& assets, int32_t generation) {
  using Skills::SkillData;
  assets.moneyData.SetMoney(generation);
  assets.moneyData.SetFood(generation % 1000);
  int32_t i = 0;
  for (auto& upgrade : assets.upgradeData.elements) upgrade.currentUpgradeLevel = (generation + i++) % 3;
  auto list = std::make_unique<SkillData::CharacterList>();
  for (size_t c = 0; c < CharacterCount(generation); ++c)
    list->Add(std::make_unique<SkillData::CharacterSkills>(
        static_cast<int32_t>(c), CharacterName(generation, c), 0, 0, 0, 0, 1, generation % 50,
        c == 0 ? SkillData::CharType::Player : SkillData::CharType::Baby, SkillData::Gender::Female));
  assets.skillData.characters = std::move(list);
}

// The generation the assets hold, or -1 with `why` set when they are not wholly one generation's state.
inline int32_t GenerationOf(const Data::DataAssets& assets, std::string& why) {
  const int32_t generation = assets.moneyData.Money();
  auto wrong = [&](const std::string& what) {
    why = "coins say save " + std::to_string(generation) + ", but " + what;
    return -1;
  };
  if (generation < 0) return wrong("that is no save number");
  if (assets.moneyData.Food() != generation % 1000) return wrong("food is " + std::to_string(assets.moneyData.Food()));
  int32_t i = 0;
  for (const auto& upgrade : assets.upgradeData.elements)
    if (upgrade.currentUpgradeLevel != (generation + i++) % 3)
      return wrong("upgrade " + std::to_string(i - 1) + " differs");
  const auto& characters = *assets.skillData.characters;
  if (characters.Count() != CharacterCount(generation))
    return wrong(std::to_string(characters.Count()) + " characters were loaded");
  for (size_t c = 0; c < characters.Count(); ++c)
    if (characters[c]->Name() != CharacterName(generation, c) || characters[c]->CurrentXp() != generation % 50)
      return wrong("character " + std::to_string(c) + " is '" + characters[c]->Name() + "'");
  return generation;
}

}  // namespace Quorvane::SaveCrash
