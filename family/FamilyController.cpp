/*
 * Adds mates and babies to the family records and gives them names. A candidate touched by the
 * player arrives through ActivateButtonMakeFamily, which remembers it and shows the button; the
 * click runs AddConsort to create the record, then hands that record to the candidate, which
 * becomes the mate's body. MakeBaby follows the same pattern but leaves the body to the spawner.
 * Start has to fetch the shared skill and save data first, since without skill data neither kind
 * of member is added.
 */
#include "family/FamilyController.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "data/CharacterSkills.h"
#include "data/GameData.h"
#include "data/SaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/StateDump.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "family/Consort.h"
#include "family/FamilySpawner.h"
#include "shared/GUITextFadeOut.h"

namespace Quorvane::Family {

using Skills::SkillData;

// A key without a translation is returned as it stands, so the caller still gets something to
// show.
std::string Text(const std::string& key) {
  auto& texts = engine::Localization::Shared();
  return texts.Has(key) ? texts.Get(key) : key;
}

FamilyController::FamilyController() {
  // Keys count from 1: index 0 holds "female1" and "male1".
  for (int i = 0; i < kNameCount; ++i) {
    femaleNames[static_cast<size_t>(i)] = "female" + std::to_string(i + 1);
    maleNames[static_cast<size_t>(i)] = "male" + std::to_string(i + 1);
  }
}

void FamilyController::Start() {
  if (auto* data = Data::GameData::Instance()) {
    skillData = data->skillData;
    saveData = data->saveData;
  }
  if (makeFamily) {
    makeFamily->onClick.AddListener([this] { MakeFamilyClicked(); });
    makeFamily->gameObject()->SetActive(false);
  }
}

void FamilyController::OnEnable() {
  // The callback captures nothing and looks up the game data at each call, so it reports the
  // family as it is then, or size 0 when no data is loaded.
  engine::StateDump::Register("family", [] {
    nlohmann::json members = nlohmann::json::array();
    auto* data = Data::GameData::Instance();
    if (data && data->skillData && data->skillData->characters)
      for (const auto& c : *data->skillData->characters)
        members.push_back({{"name", c->Name()},
                           {"kind", static_cast<int>(c->charType)},
                           {"gender", static_cast<int>(c->gender)},
                           {"level", c->Level()},
                           {"avatarNum", c->avatarNum}});
    return nlohmann::json{{"size", members.size()}, {"members", members}};
  });
}

void FamilyController::OnDisable() { engine::StateDump::Unregister("family"); }

void FamilyController::ActivateButtonMakeFamily(bool v, Consort* consort) {
  // Hiding the button passes null, which leaves the last candidate remembered instead of clearing
  // it.
  if (consort) probableConsort = consort;
  if (makeFamily) makeFamily->gameObject()->SetActive(v);
}

void FamilyController::MakeFamilyClicked() {
  // Null means no record was added, for example because the family already has a mate; the
  // candidate then stays wild and no message appears.
  if (SkillData::CharacterSkills* mate = AddConsort()) {
    if (message) message->WriteRealtime(Text("successMakeFamily"));
    if (Consort* candidate = probableConsort.Get()) candidate->MakeFamilyConsort(mate);
  }
  Save();
}

SkillData::CharacterSkills* FamilyController::AddConsort() {
  if (makeFamily) makeFamily->gameObject()->SetActive(false);
  if (!skillData || !skillData->characters || !skillData->HasNoCosort()) return nullptr;
  const SkillData::CharacterSkills* player = skillData->GetPlayerStats();
  // The mate gets the opposite gender to the player, and Female when there is no player record.
  const SkillData::Gender sex =
      player && player->gender == SkillData::Gender::Female ? SkillData::Gender::Male : SkillData::Gender::Female;
  auto record = std::make_unique<SkillData::CharacterSkills>(FindName(sex), SkillData::CharType::Consort, sex);
  // The plain pointer is taken before the move, since the container owns the record afterwards and
  // the unique_ptr is left empty.
  SkillData::CharacterSkills* mate = record.get();
  skillData->characters->Add(std::move(record));
  Save();
  return mate;
}

std::string FamilyController::FindName(SkillData::Gender gender) const {
  const auto& keys = gender == SkillData::Gender::Female ? femaleNames : maleNames;
  // Drawing keys until one is free picks uniformly among the free names; drawing among them directly
  // gives the same names without the chance of drawing forever when a table repeats a name.
  std::vector<std::string> free;
  for (const std::string& key : keys) {
    // Names are compared as displayed text, not as keys, because that text is what the records
    // hold. Two keys translated alike are thus both ruled out once one is used.
    std::string name = Text(key);
    bool taken = false;
    if (skillData && skillData->characters)
      for (const auto& c : *skillData->characters) taken = taken || c->Name() == name;
    if (!taken) free.push_back(std::move(name));
  }
  // With every name taken, the first one is given again, so names are not guaranteed to be unique.
  if (free.empty()) return Text(keys.front());
  return free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
}

void FamilyController::MakeBaby() {
  if (!skillData || !skillData->characters) return;
  const SkillData::Gender sex = engine::Random::value() <= 0.5f ? SkillData::Gender::Female : SkillData::Gender::Male;
  auto record = std::make_unique<SkillData::CharacterSkills>(FindName(sex), SkillData::CharType::Baby, sex);
  SkillData::CharacterSkills* baby = record.get();
  skillData->characters->Add(std::move(record));
  // The record is saved before a body is spawned for it, and again afterwards, so the baby is kept
  // even when there is no spawner.
  Save();
  if (familySpawner) familySpawner->SpawnBaby(baby);
  Save();
}

void FamilyController::Save() const {
  if (saveData) saveData->Save();
}

}  // namespace Quorvane::Family
