#include "data/SkillSaveData.h"

#include <string>

#include "data/CustomizationData.h"
#include "data/GameData.h"
#include "data/SaveData.h"

namespace Quorvane::Skills {

SkillData& SkillSaveData::Data() const { return *Data::GameData::Instance()->skillData; }

void SkillSaveData::Save() {
  characters.clear();
  for (const auto& c : *Data().characters) characters.push_back(std::make_unique<SkillData::CharacterSkills>(*c));
}

namespace {

using CharType = SkillData::CharType;

bool KnownKind(CharType type) {
  return type == CharType::Player || type == CharType::Consort || type == CharType::Baby;
}

// Brings one loaded record into its domain; what changed goes to the load's log line.
void Repair(SkillData::CharacterSkills& c, size_t skinCount) {
  std::string changes = c.BringIntoDomain();
  if (c.avatarNum < 0 || (skinCount > 0 && static_cast<size_t>(c.avatarNum) >= skinCount)) {
    changes += std::string(changes.empty() ? "" : ", ") + "skin " + std::to_string(c.avatarNum) + " -> 0";
    c.avatarNum = 0;
  }
  if (!changes.empty()) Data::SaveData::NoteRepair("character '" + c.Name() + "': " + changes);
}

}  // namespace

void SkillSaveData::Load() {
  // One pass over the saved list: the player first, then at most one mate and kMaxBabies babies in their
  // saved order. A save holding more (hand-made, or damaged) loses the extra records rather than a game
  // that grinds under thousands of bodies.
  auto list = std::make_unique<SkillData::CharacterList>();
  auto& kept = list->items();
  size_t player = characters.size();
  for (size_t i = 0; i < characters.size() && player == characters.size(); ++i)
    if (characters[i] && characters[i]->charType == CharType::Player) player = i;
  if (player == characters.size() && !characters.empty() && characters[0]) {
    // The player's record is first in every save the game writes; one without a player lost its kind.
    Data::SaveData::NoteRepair("no player record: the first record, '" + characters[0]->Name() + "', is the player");
    characters[0]->charType = CharType::Player;
    player = 0;
  }
  if (player == characters.size()) {
    Data::SaveData::NoteRepair("no player record: a first-start player was added");
    kept.push_back(std::make_unique<SkillData::CharacterSkills>(0, "Player", 0, 0, 0, 0, 1, 0, CharType::Player,
                                                                SkillData::Gender::Male));
  } else {
    kept.push_back(std::move(characters[player]));
  }
  bool mate = false;
  int babies = 0;
  size_t dropped = 0;
  for (size_t i = 0; i < characters.size(); ++i) {
    auto& c = characters[i];
    if (i == player || !c) continue;
    const bool keep =
        (c->charType == CharType::Consort && !mate) || (c->charType == CharType::Baby && babies < kMaxBabies);
    if (!keep || !KnownKind(c->charType)) {
      ++dropped;
      continue;
    }
    mate = mate || c->charType == CharType::Consort;
    babies += c->charType == CharType::Baby;
    // Appended quietly: nobody may mistake a load for a new family member.
    kept.push_back(std::move(c));
  }
  if (dropped > 0)
    Data::SaveData::NoteRepair(std::to_string(dropped) +
                               " character records past the player, one mate and four babies were dropped");
  const auto* data = Data::GameData::Instance();
  const size_t skins = data && data->customiztionData ? data->customiztionData->skins.size() : 0;
  for (auto& c : kept) Repair(*c, skins);
  characters.clear();
  Data().characters = std::move(list);
}

void SkillSaveData::LoadDefault() {
  auto list = std::make_unique<SkillData::CharacterList>();
  list->Add(std::make_unique<SkillData::CharacterSkills>(0, "Player", 0, 0, 0, 0, 1, 0, SkillData::CharType::Player,
                                                         SkillData::Gender::Male));
  Data().characters = std::move(list);
}

}  // namespace Quorvane::Skills
